#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// A control that shrinks its icon a little while it is held down.
class ControllerButton : public stage::Component {
public:
    static constexpr float PressedScale = 0.9f;

    void Fields(stage::FieldVisitor& f) override;
    void OnPointerDown(const stage::PointerEvent& event) override;
    void OnPointerUp(const stage::PointerEvent& event) override;

    bool Down() const { return down_; }
    void SetDown(bool down) { down_ = down; }

    stage::Ref<stage::Image> buttonIcon;

private:
    void ScaleIcon(float scale);

    bool down_ = false;  // run-time: held now
};
