#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/ui/Graphic.h"

namespace stage {

// A pressable control. A press that goes down and comes up on it (and was not taken over by a
// scrolling list) is a click: onClick's listeners run, if the button is interactable. With the
// colour-tint transition its target graphic shows the pressed colour while a pointer holds it
// and the disabled colour while it is not interactable. A button takes the presses of the
// graphics inside it (its texts and icons), so they need not be switched off as targets.
class Button final : public Component {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    Event<>& onClick() { return onClick_; }

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    Color normalColor() const { return normalColor_; }
    Color pressedColor() const { return pressedColor_; }
    Color disabledColor() const { return disabledColor_; }

    // A pointer went down on it and has not come up or been taken over.
    bool isPressed() const { return pressCount_ > 0; }

    void Fields(FieldVisitor& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;  // the graphic on the same object when not authored
    Color normalColor_ = Color::white();
    Color pressedColor_ = Color::FromBytes(200, 200, 200);
    Color disabledColor_ = Color::FromBytes(200, 200, 200, 128);

    // Run-time state.
    Event<> onClick_;
    int pressCount_ = 0;  // pointers holding it
};

}  // namespace stage
