#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/MorEasing.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace stage {
class Button;
class Canvas;
class RectTransform;
}  // namespace stage

namespace Morva {

// The window part of every popup: it sits on the popup's root object beside the popup's own
// component, next to the popup's Canvas. It plays the entrance once on the first frame, and
// Remove plays the same path backwards, destroys the whole popup object and only then runs the
// caller's continuation. A popup closes once: further requests are ignored, and its close buttons
// stop taking presses while the exit plays.
class MorPopup : public stage::Component {
public:
    // Numbers as authored; they never change.
    enum class AnimationType : std::int32_t {
        SlideFromLeft = 0,    // in from one canvas width to the left
        SlideFromRight = 1,   // in from one canvas width to the right
        SlideFromBottom = 2,  // in from one canvas height below
        SlideFromTop = 3,     // in from one canvas height above
        Scale = 4,            // grows from nothing to full size
    };

    // Popups enabled right now (menus ask it before taking a press).
    static int ActivePopupNumber();
    static void SetActivePopupNumber(int number);

    // Closes the popup; `onComplete` runs once it is destroyed. Only the first request counts.
    void Remove(std::function<void()> onComplete = {});
    void OnCloseButtonClicked();
    // The exit: the entrance backwards over animationOutDuration, then onComplete.
    stage::Sequence CRemove(std::function<void()> onComplete);
    // Moves or scales the container along animationEase; reverse runs from rest to off screen.
    stage::Sequence PlayAnimation(AnimationType type, float duration, bool reverse);

    bool removed() const { return removed_; }
    stage::Canvas* canvas() const { return canvas_.Get(); }

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::vector<stage::Ref<stage::Button>> closeButtons;  // each closes the popup
    stage::Ref<stage::RectTransform> container;  // the panel that moves; its position is its rest
    int sortingOrder = 1;                        // given to the popup's canvas
    float animationInDuration = 0.2f;            // seconds
    float animationOutDuration = 0.2f;           // seconds
    AnimationType animationType = AnimationType::Scale;
    MorEasing::Ease animationEase = MorEasing::Ease::SmoothStart2;

private:
    // Run-time state.
    stage::Ref<stage::Canvas> canvas_;     // on the same object
    bool removed_ = false;                 // closing has begun
    stage::SequenceHandle entrance_;       // stopped when the exit begins
    std::vector<int> closeSubscriptions_;  // one per close button
};

}  // namespace Morva
