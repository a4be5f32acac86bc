/*
 * Binds the sound setting's getter and setter to a SettingButton, which does the flipping, saving
 * and drawing.
 */
#include "ui/SoundButton.h"

#include "platform/core/FieldVisitor.h"
#include "services/SoundManager.h"

SoundButton::SoundButton() : setting_(SoundManager::SoundOn, SoundManager::SetSoundOn) {}

void SoundButton::Fields(stage::FieldVisitor& f) {
    f("soundButton", soundButton);
    f("soundButtonIcon", soundButtonIcon);
    f("soundOnSprite", soundOnSprite);
    f("soundOffSprite", soundOffSprite);
}

void SoundButton::Awake() {
    // Wire subscribes the press to Flip directly. Subscribing OnSoundButttonClicked to the same
    // button as well would flip the setting twice per press.
    setting_.Wire(*this, soundButton.Get(), soundButtonIcon.Get(), soundOnSprite, soundOffSprite);
}

void SoundButton::OnSoundButttonClicked() {
    setting_.Flip();
}

void SoundButton::UpdateIcon() {
    setting_.ShowSetting();
}
