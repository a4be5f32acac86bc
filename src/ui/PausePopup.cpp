/*
 * Fills in the pause window's title and lets its skins and discoveries buttons open their own
 * windows. The resume and menu buttons are marked as required but get no subscription here, so
 * whoever opens the popup must wire them.
 */
#include "ui/PausePopup.h"

#include <string>

#include "framework/MorPopup.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "services/CustomSceneManager.h"
#include "services/Localizer.h"

namespace {

// Each press opens a new copy of the window.
void OpensWindow(const stage::Ref<stage::Button>& button, const stage::Template& window) {
    if (!button) {
        return;
    }
    // The template is captured by value, so the subscription does not rely on the popup or on the
    // reference passed in.
    button->onClick().Subscribe([window] { window.Instantiate(); });
}

}  // namespace

void PausePopup::Fields(stage::FieldVisitor& f) {
    f("levelNameText", levelNameText);
    f("resumeButton", resumeButton, stage::Required);
    f("levelMenuButton", levelMenuButton, stage::Required);
    f("mainMenuButton", mainMenuButton, stage::Required);
    f("skinsButton", skinsButton);
    f("skinSelectionPopupTemplate", skinSelectionPopupTemplate);
    f("discoveriesButton", discoveriesButton);
    f("discoveriesPopupTemplate", discoveriesPopupTemplate);
}

void PausePopup::Awake() {
    if (levelNameText) {
        // The level data is used without a null check: a popup with a title needs a current level
        // before it is created.
        levelNameText->SetText(Localizer::GetText("LEVEL") + " #" +
                               std::to_string(CustomSceneManager::CurrentLevelData()->order));
    }
    OpensWindow(skinsButton, skinSelectionPopupTemplate);
    OpensWindow(discoveriesButton, discoveriesPopupTemplate);
}

void PausePopup::Remove() {
    // With no MorPopup on the object there is nothing to close, and the call does nothing.
    if (auto* popup = GetComponent<Morva::MorPopup>()) {
        popup->Remove();
    }
}
