#pragma once

#include "platform/core/math/Color.h"

// Colour helpers of the screens.
class MorColor {
public:
    // `src` with its alpha replaced by `alpha`.
    static stage::Color ChangeAlpha(stage::Color src, float alpha) {
        src.a = alpha;
        return src;
    }
};
