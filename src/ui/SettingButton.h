#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// What the music, sound and vibration buttons share: a press flips one saved on/off setting,
// saves the store and shows the on or the off picture.
class SettingButton {
public:
    using Getter = bool (*)();
    using Setter = void (*)(bool);

    SettingButton(Getter get, Setter set) : get_(get), set_(set) {}

    // Wires the press and shows the setting's picture; `owner` holds this.
    void Wire(stage::Component& owner, stage::Button* button, stage::Image* icon,
              stage::Sprite onSprite, stage::Sprite offSprite);
    void Flip();
    void ShowSetting() const;

private:
    Getter get_;
    Setter set_;
    stage::Ref<stage::Image> icon_;
    stage::Sprite onSprite_;
    stage::Sprite offSprite_;
};
