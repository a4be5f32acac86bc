/*
 * Turns the scaler's settings and a screen size into one scale factor and remembers the last
 * result. ScaleFactorFor packs what the result depends on into Inputs and calls Compute only when
 * those bytes differ, so the setters need not reset anything. A new setting that affects the
 * result must therefore join Inputs.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/FieldVisitor.h"

namespace stage {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    static_assert(sizeof(Inputs) == 8 * sizeof(float), "no padding: the inputs compare as bytes");
    const Inputs inputs{uiScaleMode_,        scaleFactor_,     referenceResolution_,
                        matchWidthOrHeight_, screenMatchMode_, screenSize};
    if (!computed_ || std::memcmp(&inputs, &computedFor_, sizeof(Inputs)) != 0) {
        computedFactor_ = Compute(inputs);
        computedFor_ = inputs;
        computed_ = true;
    }
    return computedFactor_;
}

float CanvasScaler::Compute(const Inputs& in) {
    if (in.uiScaleMode == ScaleMode::ConstantPixelSize) {
        return std::isfinite(in.scaleFactor) && in.scaleFactor > 0.0f ? in.scaleFactor : 1.0f;
    }
    // Negated comparisons, so that NaN sizes are refused along with zero and negative ones.
    if (!(in.referenceResolution.x > 0.0f && in.referenceResolution.y > 0.0f) ||
        !(in.screenSize.x > 0.0f && in.screenSize.y > 0.0f)) {
        return 1.0f;
    }
    // For a 2160 by 1920 screen and a 1080 by 1920 reference the logs are 1 and 0: Expand gives 1,
    // Shrink 2, and a match of 0.5 gives 2 to the power 0.5, about 1.41.
    const float widthLog = std::log2(in.screenSize.x / in.referenceResolution.x);
    const float heightLog = std::log2(in.screenSize.y / in.referenceResolution.y);
    switch (in.screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::exp2(std::min(widthLog, heightLog));
        case ScreenMatchMode::Shrink:
            return std::exp2(std::max(widthLog, heightLog));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = Mathf::Clamp01(in.matchWidthOrHeight);
    return std::exp2(Mathf::LerpUnclamped(widthLog, heightLog, match));
}

void CanvasScaler::Fields(FieldVisitor& fields) {
    fields("uiScaleMode", uiScaleMode_);
    fields("scaleFactor", scaleFactor_);
    fields("referenceResolution", referenceResolution_);
    fields("matchWidthOrHeight", matchWidthOrHeight_);
    fields("screenMatchMode", screenMatchMode_);
}

}  // namespace stage
