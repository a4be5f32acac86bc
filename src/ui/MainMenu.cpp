/*
 * Runs the main menu: shows the coin balance, starts the next level and slides between the main
 * and the settings buttons. Start wires the buttons and works out three resting places one canvas
 * height apart, which the slides then move between. ChangeMode starts CChangeMode, which runs two
 * SlideRect sequences side by side and flips the mode only when both have ended. The changeMode_
 * handle is what turns away presses made during a slide.
 */
#include "ui/MainMenu.h"

#include <string>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "framework/WaitAll.h"
#include "platform/core/Application.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "progression/CurrencyManager.h"
#include "progression/LevelDataManager.h"
#include "services/CustomSceneManager.h"
#include "services/DevWindow.h"
#include "services/SoundManager.h"

namespace {
constexpr auto Skyrun = LevelListData::Type::Skyrun;

// Wires a button to a member of the menu, for as long as the menu lives.
void OnClick(const stage::Ref<stage::Button>& button, MainMenu& menu, void (MainMenu::*handler)()) {
    if (!button) {
        return;
    }
    // The handler holds a Ref and tests it on each click, so a click that comes after the menu is
    // gone does nothing.
    button->onClick().Subscribe([menu = stage::Ref<MainMenu>(&menu), handler] {
        if (menu) {
            (menu.Get()->*handler)();
        }
    });
}
}  // namespace

void MainMenu::Fields(stage::FieldVisitor& f) {
    f("playButton", playButton);
    f("levelMenuButton", levelMenuButton);
    f("settingsButton", settingsButton);
    f("backToMenuButton", backToMenuButton);
    f("coinText", coinText);
    f("applicationVersionText", applicationVersionText);
    f("mainMenuButtonContainer", mainMenuButtonContainer);
    f("settingsButtonContainer", settingsButtonContainer);
}

// Set up in Start, once every canvas has its size.
void MainMenu::Start() {
    SoundManager::TouchInstance();
    if (coinText) {
        coinText->SetText(std::to_string(CurrencyManager::CoinNumber()));
    }
    if (applicationVersionText) {
        applicationVersionText->SetText("Version " + std::string(stage::Application::Version()));
    }
    OnClick(playButton, *this, &MainMenu::OnPlayButtonClicked);
    OnClick(levelMenuButton, *this, &MainMenu::OnLevelMenuButtonClicked);
    OnClick(settingsButton, *this, &MainMenu::ChangeMode);
    OnClick(backToMenuButton, *this, &MainMenu::ChangeMode);

    if (mainMenuButtonContainer) {
        const stage::Canvas* canvas = object().GetComponentInParent<stage::Canvas>();
        const float height =
            canvas != nullptr ? canvas->rootCanvas().rectTransform().rect().height : 0.0f;
        // The main buttons' authored position becomes the middle stop, so it must be read before
        // any slide moves them. With that position at (0, 0) and a canvas 1920 high, the upper
        // stop is (0, 1920) and the lower (0, -1920).
        midAnchoredPos_ = mainMenuButtonContainer->anchoredPosition();
        upperAnchoredPos_ = midAnchoredPos_ + stage::Vector2{0.0f, height};
        lowerAnchoredPos_ = -upperAnchoredPos_;
    }
    ShowVersion();
    StartSequence(DevWindow::CheckDevMode());
}

void MainMenu::Update() {
    if (stage::Input::GetKeyDown(stage::KeyCode::Escape)) {
        stage::Application::Quit();
    }
}

void MainMenu::OnPlayButtonClicked() {
    // Level numbers count from 0, so with 10 levels a value of 10 means all are beaten and there
    // is no next level to load.
    if (LevelDataManager::GetLastUnlockedLevelNo(Skyrun) <
        LevelDataManager::GetNumberOfLevels(Skyrun)) {
        CustomSceneManager::LoadMission(LevelDataManager::GetLastUnlockedLevelData(Skyrun));
    } else {
        CustomSceneManager::LoadLevelMenu();
    }
}

void MainMenu::OnLevelMenuButtonClicked() {
    CustomSceneManager::LoadLevelMenu();
}

void MainMenu::ChangeMode() {
    if (changeMode_.IsRunning()) {
        return;
    }
    changeMode_ = StartSequence(CChangeMode());
}

stage::Sequence MainMenu::CChangeMode() {
    const bool toSettings = mainMenuMode_;
    Morva::WaitAll slides(*this);
    // Towards settings, the main buttons go from middle to upper and the settings buttons from
    // lower to middle; the way back reverses both.
    slides.Add(SlideRect(mainMenuButtonContainer, toSettings ? upperAnchoredPos_ : midAnchoredPos_))
        .Add(SlideRect(settingsButtonContainer, toSettings ? midAnchoredPos_ : lowerAnchoredPos_));
    co_await slides;
    changeMode_ = {};
    // Flipped only after the slides, so MainMenuMode() still reports the old mode while they run.
    // ShowVersion reads the flag and has to follow it.
    mainMenuMode_ = !mainMenuMode_;
    ShowVersion();
}

stage::Sequence MainMenu::SlideRect(stage::Ref<stage::RectTransform> rectTransform,
                                    stage::Vector2 endAnchoredPos) {
    // A container that isn't set ends its slide at once, so the other one still plays and the mode
    // still changes.
    if (!rectTransform) {
        co_return;
    }
    const stage::Vector2 start = rectTransform->anchoredPosition();
    co_await Morva::MorSequences::PlayAnimationLoop(
        SlideSeconds, [rectTransform, start, endAnchoredPos](float t) {
            // The container can vanish between frames, so it is tested again before each move.
            if (!rectTransform) {
                return false;
            }
            rectTransform->SetAnchoredPosition(stage::Vector2::LerpUnclamped(
                start, endAnchoredPos, Morva::MorEasing::SmoothStop2(t)));
            return true;
        });
}

void MainMenu::ShowVersion() const {
    if (applicationVersionText) {
        applicationVersionText->object().SetActive(!mainMenuMode_);
    }
}
