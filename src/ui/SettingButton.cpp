/*
 * Ties a setting, reached through a getter and a setter, to a button and a picture. The value is
 * not cached here: Flip and ShowSetting ask the getter each time.
 */
#include "ui/SettingButton.h"

#include "framework/MorDataManager.h"
#include "platform/core/Log.h"

void SettingButton::Wire(stage::Component& owner, stage::Button* button, stage::Image* icon,
                         stage::Sprite onSprite, stage::Sprite offSprite) {
    icon_ = icon;
    onSprite_ = std::move(onSprite);
    offSprite_ = std::move(offSprite);
    if (button == nullptr) {
        stage::Log::Error("A settings button has no Button to press");
    } else {
        // The button may outlive the component that flips the setting.
        button->onClick().Subscribe([this, alive = stage::Ref<stage::Component>(&owner)] {
            // The lambda also uses this object, which is a member of the owner, so the owner being
            // alive covers both.
            if (alive) {
                Flip();
            }
        });
    }
    // Runs even without a button, so the picture still shows the setting.
    ShowSetting();
}

void SettingButton::Flip() {
    set_(!get_());
    Morva::MorDataManager::Save();
    ShowSetting();
}

void SettingButton::ShowSetting() const {
    if (icon_) {
        icon_->SetSprite(get_() ? onSprite_ : offSprite_);
    }
}
