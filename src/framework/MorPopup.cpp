/*
 * Counts the enabled popups and runs a popup's entrance and exit as coroutines. Awake wires the
 * buttons and looks up the canvas that sliding needs, Start launches the entrance, and a close
 * press goes through Remove, which halts the entrance by its handle and launches CRemove. Both
 * directions share PlayAnimation. removed_ ties the paths together: once it is set, neither Start
 * nor another Remove launches anything.
 */
#include "framework/MorPopup.h"

#include <string>
#include <utility>

#include "framework/CanvasExtentions.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Morva {
namespace {

// One count for all popups: OnEnable and OnDisable move it by one, while SetActivePopupNumber
// overwrites it whatever is enabled.
int activePopupNumber = 0;

}  // namespace

int MorPopup::ActivePopupNumber() {
    return activePopupNumber;
}

void MorPopup::SetActivePopupNumber(int number) {
    activePopupNumber = number;
}

void MorPopup::Fields(stage::FieldVisitor& fields) {
    fields("closeButtons", closeButtons);
    fields("container", container);
    fields("sortingOrder", sortingOrder);
    fields("animationInDuration", animationInDuration);
    fields("animationOutDuration", animationOutDuration);
    fields("animationType", animationType);
    fields("animationEase", animationEase);
}

void MorPopup::Awake() {
    for (const stage::Ref<stage::Button>& button : closeButtons) {
        // A missing button still gets an entry, 0, so that closeSubscriptions_ keeps the same
        // indexes as closeButtons for OnDestroy.
        closeSubscriptions_.push_back(
            button ? button->onClick().Subscribe([this] { OnCloseButtonClicked(); }) : 0);
    }
    canvas_ = GetComponent<stage::Canvas>();
    if (canvas_) {
        canvas_->SetSortingOrder(sortingOrder);
    } else {
        stage::Log::Warning("The popup " + object().name() + " has no Canvas on its object.");
    }
}

void MorPopup::Start() {
    if (removed_) {
        return;  // closed before it was ever shown
    }
    entrance_ = StartSequence(PlayAnimation(animationType, animationInDuration, false));
}

void MorPopup::OnEnable() {
    ++activePopupNumber;
}

void MorPopup::OnDisable() {
    --activePopupNumber;
}

void MorPopup::OnDestroy() {
    for (size_t i = 0; i < closeButtons.size(); ++i) {
        if (stage::Button* button = closeButtons[i].Get(); button && closeSubscriptions_[i] != 0) {
            // The handler captured `this`, so a button that outlives the popup must not keep it.
            button->onClick().Unsubscribe(closeSubscriptions_[i]);
        }
    }
}

void MorPopup::OnCloseButtonClicked() {
    Remove();
}

void MorPopup::Remove(std::function<void()> onComplete) {
    if (removed_) {
        return;
    }
    removed_ = true;
    for (const stage::Ref<stage::Button>& button : closeButtons) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    // The exit alone moves the panel from here on.
    StopSequence(entrance_);
    // The callback holds a Ref, not `this`: it tests false if the object is already gone, and
    // onComplete then runs without a Destroy.
    stage::Ref<stage::Object> self(object());
    StartSequence(CRemove([self, onComplete = std::move(onComplete)] {
        if (self) {
            stage::Destroy(*self);
        }
        if (onComplete) {
            onComplete();
        }
    }));
}

stage::Sequence MorPopup::CRemove(std::function<void()> onComplete) {
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence exit = PlayAnimation(animationType, animationOutDuration, true);
    // With nothing to move, such as no container, this finishes at once and the callback still
    // runs: the popup closes without a visible exit.
    co_await std::move(exit);
    if (onComplete) {
        onComplete();
    }
}

stage::Sequence MorPopup::PlayAnimation(AnimationType type, float duration, bool reverse) {
    MorEasing::Function easing = MorEasing::GetEasingFunction(animationEase);
    if (!easing) {
        stage::Log::Error("The popup " + object().name() + " has no easing curve numbered " +
                          std::to_string(static_cast<int>(animationEase)) + "; it moves linearly.");
        easing = MorEasing::Linear;
    }
    // A local copy, so that the lambdas below capture the Ref by value and can test at every step
    // whether the panel still exists.
    const stage::Ref<stage::RectTransform> panel = container;
    if (!panel) {
        co_return;
    }
    if (type == AnimationType::Scale) {
        stage::Vector3 start = stage::Vector3::zero();
        stage::Vector3 end = stage::Vector3::one();
        // The ends are swapped and n still rises, so the exit eases from its own start. With
        // linear easing, n = 0.25 gives scale 0.25 on the way in and 0.75 on the way out.
        if (reverse) {
            std::swap(start, end);
        }
        stage::Sequence grow = MorSequences::PlayAnimationLoop(duration, [=](float n) {
            if (!panel) {
                return false;
            }
            panel->transform().SetLocalScale(MorEasing::Interpolate(start, end, n, easing));
            return true;
        });
        co_await std::move(grow);
        co_return;
    }
    const bool slides =
        type == AnimationType::SlideFromLeft || type == AnimationType::SlideFromRight ||
        type == AnimationType::SlideFromBottom || type == AnimationType::SlideFromTop;
    if (!slides || !canvas_) {
        co_return;
    }
    const stage::Vector2 size = MorSizeDelta(*canvas_);
    // Read when the sequence runs: if Remove stopped a slide halfway, the exit leaves from the
    // point reached.
    const stage::Vector2 rest = panel->anchoredPosition();
    // Off-screen points are absolute, not offsets from the resting place.
    stage::Vector2 start;
    switch (type) {
        case AnimationType::SlideFromLeft:
            // On a canvas 1080 wide with the panel resting at x = 40, the slide runs from -1080,
            // not -1040, to 40.
            start = {-size.x, rest.y};
            break;
        case AnimationType::SlideFromRight:
            start = {size.x, rest.y};
            break;
        case AnimationType::SlideFromBottom:
            start = {rest.x, -size.y};
            break;
        default:
            start = {rest.x, size.y};
            break;
    }
    stage::Vector2 end = rest;
    if (reverse) {
        std::swap(start, end);
    }
    panel->SetAnchoredPosition(start);
    stage::Sequence slide = MorSequences::PlayAnimationLoop(duration, [=](float n) {
        if (!panel) {
            return false;
        }
        panel->SetAnchoredPosition(MorEasing::Interpolate(start, end, n, easing));
        return true;
    });
    co_await std::move(slide);
}

}  // namespace Morva
