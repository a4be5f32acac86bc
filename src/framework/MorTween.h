#pragma once

#include <functional>

#include "framework/MorEasing.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"

namespace Morva {

// A ready-made tween of an object's local scale.
class MorTween {
public:
    // Scales uniformly from startVal to midValue over the first half of `duration`, then to
    // endValue over the second half, along `easingFunc` (SmoothStart2 when absent), then calls
    // onComplete. Stops without the call if the transform goes away.
    static stage::Sequence Scale(stage::Ref<stage::Transform> transform, float duration,
                                 float startVal, float midValue, float endValue,
                                 std::function<void()> onComplete = {},
                                 MorEasing::Function easingFunc = {});
};

}  // namespace Morva
