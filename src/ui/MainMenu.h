#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// The main menu: the coin balance, play (the next level to beat, or the level menu once every
// level is beaten), the level menu, and a settings mode into which the settings buttons slide up
// while the main buttons slide out above; back slides them the other way. The back key quits.
class MainMenu : public stage::Component {
public:
    static constexpr float SlideSeconds = 0.25f;

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    void OnPlayButtonClicked();
    void OnLevelMenuButtonClicked();
    // Starts the slide into the other mode; ignored while a slide runs.
    void ChangeMode();
    bool MainMenuMode() const { return mainMenuMode_; }

    stage::Ref<stage::Button> playButton;
    stage::Ref<stage::Button> levelMenuButton;
    stage::Ref<stage::Button> settingsButton;
    stage::Ref<stage::Button> backToMenuButton;
    stage::Ref<stage::Text> coinText;
    stage::Ref<stage::Text> applicationVersionText;  // shown in settings mode only
    stage::Ref<stage::RectTransform> mainMenuButtonContainer;
    stage::Ref<stage::RectTransform> settingsButtonContainer;  // authored at its hidden place

private:
    stage::Sequence CChangeMode();
    stage::Sequence SlideRect(stage::Ref<stage::RectTransform> rectTransform,
                              stage::Vector2 endAnchoredPos);
    void ShowVersion() const;

    // Run-time state.
    stage::Vector2 upperAnchoredPos_;  // the slide's three stops
    stage::Vector2 midAnchoredPos_;
    stage::Vector2 lowerAnchoredPos_;
    bool mainMenuMode_ = true;
    stage::SequenceHandle changeMode_;
};
