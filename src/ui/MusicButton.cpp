/*
 * Joins a button and its icon to the music setting; the shared setting_ member does the work,
 * reading and writing through the two SoundManager functions given to the constructor.
 */
#include "ui/MusicButton.h"

#include "platform/core/FieldVisitor.h"
#include "services/SoundManager.h"

MusicButton::MusicButton() : setting_(SoundManager::MusicOn, SoundManager::SetMusicOn) {}

void MusicButton::Fields(stage::FieldVisitor& f) {
    f("musicButton", musicButton);
    f("musicButtonIcon", musicButtonIcon);
    f("musicOnSprite", musicOnSprite);
    f("musicOffSprite", musicOffSprite);
}

void MusicButton::Awake() {
    // Needs the references and sprites that Fields names to be filled in already.
    setting_.Wire(*this, musicButton.Get(), musicButtonIcon.Get(), musicOnSprite, musicOffSprite);
}

void MusicButton::OnMusicButtonClicked() {
    setting_.Flip();
}

void MusicButton::UpdateIcon() {
    setting_.ShowSetting();
}
