#pragma once

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace stage {

// Sets the scale factor of the canvas beside it. With ScaleWithScreenSize the canvas keeps the
// reference resolution's size in canvas units: matchWidthOrHeight 0 follows the screen's width,
// 1 its height, and values between blend the two in log space (so a screen twice as wide and half
// as high as the reference scales by 1 at 0.5). screenMatchMode Expand instead scales so that the
// whole reference fits the screen (the smaller of the two scales), Shrink so that it covers it.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }

    // Screen pixels per canvas unit on a screen of this size (pixels); 1 for unusable settings.
    // The root canvas asks every frame: the last answer is kept while the settings and the
    // screen stay the same to the bit.
    float ScaleFactorFor(Vector2 screenSize) const;

    void Fields(FieldVisitor& fields) override;

private:
    // What the scale factor depends on.
    struct Inputs {
        ScaleMode uiScaleMode;
        float scaleFactor;
        Vector2 referenceResolution;
        float matchWidthOrHeight;
        ScreenMatchMode screenMatchMode;
        Vector2 screenSize;
    };
    static float Compute(const Inputs& inputs);

    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;                       // ConstantPixelSize
    Vector2 referenceResolution_{1080.0f, 1920.0f};  // ScaleWithScreenSize
    float matchWidthOrHeight_ = 0.0f;                // 0 width .. 1 height
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;

    // Run-time state.
    mutable bool computed_ = false;
    mutable Inputs computedFor_{};
    mutable float computedFactor_ = 1.0f;
};

}  // namespace stage
