#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/SettingButton.h"

// Switches vibration on and off ("vibration_on"), saves, and shows which it is. Pressed through
// the Button on its own object.
class VibrationButton : public stage::Component {
public:
    VibrationButton();

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    void OnButtonClicked();
    void UpdateState();

    stage::Ref<stage::Image> buttonImage;
    stage::Sprite activeSprite;
    stage::Sprite inactiveSprite;

private:
    SettingButton setting_;
};
