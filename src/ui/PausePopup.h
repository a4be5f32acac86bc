#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The window of a paused attempt, beside a Morva::MorPopup: the level's title, resume, the two
// menus, and the skin selection and discoveries windows it opens itself.
//
// How the level opens it (only while the simulation runs, which it then stops):
//
//   auto* popup = pausePopupTemplate.Instantiate()->GetComponent<PausePopup>();
//   popup->resumeButton->onClick().Subscribe(...);     // popup->Remove(), run again
//   popup->levelMenuButton->onClick().Subscribe(...);  // CustomSceneManager::LoadLevelMenu
//   popup->mainMenuButton->onClick().Subscribe(...);   // CustomSceneManager::LoadMainMenu
class PausePopup : public stage::Component {
public:
    // Closes the popup through its MorPopup, with nothing to run afterwards.
    void Remove();

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    stage::Ref<stage::Text> levelNameText;  // "LEVEL #7": the level's number as stored
    stage::Ref<stage::Button> resumeButton;
    stage::Ref<stage::Button> levelMenuButton;
    stage::Ref<stage::Button> mainMenuButton;
    stage::Ref<stage::Button> skinsButton;
    stage::Template skinSelectionPopupTemplate;
    stage::Ref<stage::Button> discoveriesButton;
    stage::Template discoveriesPopupTemplate;
};
