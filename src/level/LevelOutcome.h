#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

class CheckPoint;
class GameOverPopup;
class LevelCompletePopup;
class CheckPointSystem;
class DudeController;
class GameCamera;
class GameUIController;
class LevelState;
class Player;

// How an attempt ends and what the player is offered then: it hears the end of every sending and
// moves the rope on to the next checkpoint, fails the attempt (game-over popup) or completes the
// level (stars, coins, save, the win's camera, dance and popups); it owns pause and the restart
// popup. Its only ways back into the level's spine are the calls it is given: the two restarts,
// and the commit of what was picked up on the way when a checkpoint is reached.
class LevelOutcome final : public stage::Component {
public:
    static constexpr int StarsPerLevel = 3;
    static constexpr float PopupDelay = 0.3f;            // between the win and the popups
    static constexpr int RewardedCoinMultiplier = 10;    // the coin advert pays 10x the coins
    static constexpr int RewardedSkinLevelInterval = 3;  // a skin offer after every third level
    // Booster tutorial levels (zero-based orders); the back key does not pause on them.
    static constexpr std::array<int, 3> BoosterTutorialLevels{2, 6, 12};

    struct Restarts {
        std::function<void(bool removeArrivedDudes)> fromCheckPoint;
        std::function<void()> fromStart;
        std::function<void()> checkPointReached;
    };

    void Fields(stage::FieldVisitor& fields) override;

    // Wiring, once the level's objects are found; subscribes to the HUD's pause and restart.
    void Init(CheckPointSystem& checkPoints, DudeController& dudes, Player& player,
              stage::Ref<GameUIController> gameUi, stage::Ref<GameCamera> camera,
              Restarts restarts);
    // Every attempt starts here: what the last attempt left running stops.
    void StartAttempt(std::shared_ptr<LevelState> state);
    void SetCurrentCheckpoint(CheckPoint& checkPoint, bool animateCamera);

    // A sending is over.
    void OnDudeSendingComplete();
    void OnNoDudesLeftToSend() {}
    void LevelFailed();
    void LevelComplete();
    void LevelCompleteContinue();
    // Every attempt's start: the level-start analytics, the advert refill, then an interstitial
    // when one is allowed.
    void AdsAndAnalyticsLevelStart();
    // An interstitial, when the rate-us prompt is not due, the advert timer has run out and one
    // is loaded.
    void ShowInter();
    int GetNumberOfStars() const { return StarsPerLevel; }
    int GetNumberOfCollectedCoins() const;
    // The coins the living dudes carry, in the order of the dude list.
    std::vector<stage::Ref<stage::Transform>> CollectedCoins() const;

    // Pause and restart.
    void HandleBackKey();
    void OnPauseButtonClicked();
    void OnRestartButtonClicked();

    // Authored.
    stage::Template gameOverPopupTemplate;
    stage::Template pausePopupTemplate;
    stage::Template missionCompletePopupTemplate;
    stage::Template restartPopupTemplate;
    stage::Template rateUsPopupTemplate;
    stage::Template rewardedSkinPopupTemplate;  // every third won level
    stage::Template levelCompleteConfettiTemplate;

private:
    stage::Sequence CLevelComplete(int currentLevel, int nStars, int nCoins);
    stage::Sequence DanceDude();
    stage::Sequence ShowPopup(const stage::Template& popupTemplate);
    stage::Sequence OfferLockedSkin();
    void OnContinueRewardedClicked(const stage::Ref<GameOverPopup>& popup);
    void OnRewardedCoinClicked(const stage::Ref<LevelCompletePopup>& popup, int nCoins);

    // Wired by the level.
    CheckPointSystem* checkPointSystem = nullptr;
    stage::Ref<DudeController> dudeController;
    stage::Ref<Player> player;
    stage::Ref<GameUIController> gameUiController;
    stage::Ref<GameCamera> gameCamera;
    Restarts restarts;

    // Run-time state.
    std::shared_ptr<LevelState> levelState;
};
