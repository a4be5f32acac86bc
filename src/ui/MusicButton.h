#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/SettingButton.h"

// Switches the music on and off ("music_on"), saves, and shows which it is.
class MusicButton : public stage::Component {
public:
    MusicButton();

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    void OnMusicButtonClicked();
    void UpdateIcon();

    stage::Ref<stage::Button> musicButton;
    stage::Ref<stage::Image> musicButtonIcon;
    stage::Sprite musicOnSprite;
    stage::Sprite musicOffSprite;

private:
    SettingButton setting_;
};
