#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"

namespace stage {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
        return std::isfinite(scaleFactor_) && scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    }
    if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f) ||
        !(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
        return 1.0f;
    }
    const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::exp2(std::min(widthLog, heightLog));
        case ScreenMatchMode::Shrink:
            return std::exp2(std::max(widthLog, heightLog));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = Mathf::Clamp01(matchWidthOrHeight_);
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
