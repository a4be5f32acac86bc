/*
 * Turns pointer events into clicks and a tint on the target graphic. Changes to the press count,
 * the interactable flag, the target or the transition lead to ApplyTint, where disabled wins over
 * pressed and pressed over normal.
 */
#include "platform/ui/Button.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace stage {

void Button::SetInteractable(bool interactable) {
    if (interactable == interactable_) {
        return;
    }
    interactable_ = interactable;
    if (!interactable_) {
        // Forgets held pointers, so the button does not look pressed when it is enabled again.
        pressCount_ = 0;
    }
    ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* previous = targetGraphic_.Get(); previous != nullptr && previous != graphic) {
        // The old graphic would otherwise keep this button's last tint.
        previous->SetTint(Color::white());
    }
    targetGraphic_ = graphic;
    ApplyTint();
}

void Button::SetTransition(Transition transition) {
    transition_ = transition;
    if (Graphic* target = targetGraphic_.Get();
        target != nullptr && transition_ == Transition::None) {
        // ApplyTint does nothing without the colour transition, so the tint has to be cleared
        // here.
        target->SetTint(Color::white());
    }
    ApplyTint();
}

void Button::Fields(FieldVisitor& fields) {
    fields("interactable", interactable_);
    fields("transition", transition_);
    fields("targetGraphic", targetGraphic_);
    fields("normalColor", normalColor_);
    fields("pressedColor", pressedColor_);
    fields("disabledColor", disabledColor_);
}

void Button::Awake() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressCount_ = 0;
    if (Graphic* target = targetGraphic_.Get();
        target != nullptr && transition_ == Transition::ColorTint) {
        // Set directly, since ApplyTint would choose the disabled colour for a button that is not
        // interactable.
        target->SetTint(normalColor_);
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_) {
        return;
    }
    ++pressCount_;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    // A reset can come between press and release: the count goes from 1 to 0, and this late
    // release must not make it negative.
    if (pressCount_ == 0) {
        return;
    }
    --pressCount_;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!interactable_ || !isActiveAndEnabled()) {
        return;
    }
    onClick_.Invoke();
}

void Button::ApplyTint() {
    Graphic* target = targetGraphic_.Get();
    if (target == nullptr || transition_ != Transition::ColorTint) {
        return;
    }
    if (!interactable_) {
        target->SetTint(disabledColor_);
    } else if (pressCount_ > 0) {
        target->SetTint(pressedColor_);
    } else {
        target->SetTint(normalColor_);
    }
}

}  // namespace stage
