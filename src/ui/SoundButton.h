#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/SettingButton.h"

// Switches the sound on and off ("sound_on"), saves, and shows which it is.
class SoundButton : public stage::Component {
public:
    SoundButton();

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    void OnSoundButttonClicked();
    void UpdateIcon();

    stage::Ref<stage::Button> soundButton;
    stage::Ref<stage::Image> soundButtonIcon;
    stage::Sprite soundOnSprite;
    stage::Sprite soundOffSprite;

private:
    SettingButton setting_;
};
