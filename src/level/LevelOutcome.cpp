/*
 * Judges the end of each sending and runs what follows it. OnDudeSendingComplete either fails the
 * attempt, completes the level or makes the target the current checkpoint, and the flags in the
 * shared LevelState let an attempt end only once. A win is recorded, paid and saved at once; the
 * camera move, popups and dance then run as sequences that can be cut short without losing it.
 * Init has to run first and StartAttempt after it, because the handlers use the wired objects and
 * levelState unchecked. Button and advert callbacks fire much later, so they hold popups as Refs
 * and test them before use.
 */
#include "level/LevelOutcome.h"

#include <algorithm>

#include "dudes/CheckPoint.h"
#include "dudes/CheckPointSystem.h"
#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudeDetachablePart.h"
#include "framework/MorDataManager.h"
#include "framework/MorEasing.h"
#include "framework/MorPopup.h"
#include "framework/MorSequences.h"
#include "level/GameCamera.h"
#include "level/GameUIController.h"
#include "level/LevelState.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/math/Quaternion.h"
#include "platform/input/Input.h"
#include "progression/CurrencyManager.h"
#include "progression/DudeSkinManager.h"
#include "progression/LevelDataManager.h"
#include "rope/Player.h"
#include "services/AdjustSDKManager.h"
#include "services/CustomSceneManager.h"
#include "services/FacebookSDKManager.h"
#include "services/FirebaseSDKManager.h"
#include "services/GameAnalyticsSDKManager.h"
#include "services/MaxSDKManager.h"
#include "services/SoundManager.h"
#include "services/StageAnalyticsManager.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"
#include "ui/PausePopup.h"
#include "ui/RateUsPopup.h"
#include "ui/RestartPopup.h"
#include "ui/RewardedSkinPopup.h"

namespace {

constexpr LevelListData::Type Skyrun = LevelListData::Type::Skyrun;
constexpr float EndFrameSize = 5.0f;  // the camera's frame around the end on a win
constexpr float DanceAngle = 10.0f;   // degrees either side
// One pass swings from one side to the other, so a full sway there and back takes 0.5 seconds.
constexpr float DancePassDuration = 0.25f;

// A copy of a popup template and its window component; null, with the reason logged, when the
// template is not set or holds no such window.
template <typename Popup>
Popup* Open(const stage::Template& popupTemplate) {
    // Callers need to test only the returned pointer: an unset template and a copy without the
    // window both end as null.
    if (!popupTemplate.IsSet()) {
        stage::Log::Error("The level has no popup template for " +
                          stage::ComponentRegistry::NameOf(typeid(Popup)));
        return nullptr;
    }
    stage::Object* made = popupTemplate.Instantiate();
    Popup* popup = made != nullptr ? made->GetComponent<Popup>() : nullptr;
    if (made != nullptr && popup == nullptr) {
        stage::Log::Error("The popup template '" + popupTemplate.name() +
                          "' has no window of the right kind");
        // Without the window nothing could close this copy, so it must not stay in the scene.
        stage::Destroy(*made);
    }
    return popup;
}

int LevelOrder() {
    return CustomSceneManager::CurrentLevelData()->order;
}

}  // namespace

void LevelOutcome::Fields(stage::FieldVisitor& fields) {
    fields("gameOverPopupTemplate", gameOverPopupTemplate);
    fields("pausePopupTemplate", pausePopupTemplate);
    fields("missionCompletePopupTemplate", missionCompletePopupTemplate);
    fields("restartPopupTemplate", restartPopupTemplate);
    fields("rateUsPopupTemplate", rateUsPopupTemplate);
    fields("rewardedSkinPopupTemplate", rewardedSkinPopupTemplate);
    fields("levelCompleteConfettiTemplate", levelCompleteConfettiTemplate);
}

// The checkpoint system is kept as a plain pointer and must outlive this component; the other
// objects are held as Refs. The HUD and each of its buttons may be absent. Call it once, since
// each call subscribes to the buttons again.
void LevelOutcome::Init(CheckPointSystem& checkPoints, DudeController& dudes, Player& levelPlayer,
                        stage::Ref<GameUIController> gameUi, stage::Ref<GameCamera> camera,
                        Restarts levelRestarts) {
    checkPointSystem = &checkPoints;
    dudeController = dudes;
    player = levelPlayer;
    gameUiController = gameUi;
    gameCamera = camera;
    restarts = std::move(levelRestarts);
    if (gameUiController) {
        if (gameUiController->pauseButton) {
            gameUiController->pauseButton->onClick().Subscribe([this] { OnPauseButtonClicked(); });
        }
        if (gameUiController->restartButton) {
            gameUiController->restartButton->onClick().Subscribe(
                [this] { OnRestartButtonClicked(); });
        }
    }
}

// Sequences are stopped before the state is swapped, so a dance or a popup wait from the last
// attempt cannot carry on beside the new one. The state is shared with the caller and may be the
// same object as before.
void LevelOutcome::StartAttempt(std::shared_ptr<LevelState> state) {
    StopAllSequences();
    levelState = std::move(state);
}

// A sending is over: every rider has arrived or died.
void LevelOutcome::OnDudeSendingComplete() {
    CheckPoint* target = checkPointSystem->targetCheckPoint.Get();
    if (target == nullptr) {
        return;
    }
    // This comes before the end-deck test, so the end deck's own requirement counts too. With 5
    // required, 4 dudes left fail the attempt and exactly 5 pass.
    if (dudeController->dudes.Count() < target->requiredDudeNumber) {
        LevelFailed();
        return;
    }
    if (target == checkPointSystem->checkPointEnd.Get()) {
        LevelComplete();
        return;
    }
    // Called while currentCheckPoint is still the deck the dudes left; SetCurrentCheckpoint
    // changes it only at the end.
    if (restarts.checkPointReached) {
        restarts.checkPointReached();  // what was picked up on the way stays taken
    }
    // Only a checkpoint on the way is marked here. The end deck has already returned through
    // LevelComplete, which is why CLevelComplete adds 1 to the arrived number for the bar.
    target->playerArrived = true;
    if (gameUiController) {
        gameUiController->UpdateBar(checkPointSystem->GetArrivedCheckPointNumber());
    }
    SetCurrentCheckpoint(*target, true);
}

// Makes the deck the base for the next sending: input is clamped to its bounds, the hook search
// skips it, and the rope is laid afresh from its anchor to its hook. The target is not touched, so
// after a sending it equals the current checkpoint until the hook enters another one.
void LevelOutcome::SetCurrentCheckpoint(CheckPoint& checkPoint, bool animateCamera) {
    checkPointSystem->currentCheckPoint = checkPoint;
    checkPoint.SetReached(true);
    if (gameCamera) {
        gameCamera->Setup(checkPoint.Bounds(), animateCamera);
    }
    player->SetupRope(checkPoint.RopeAnchorPos(), checkPoint.RopeHookPos());
}

void LevelOutcome::LevelFailed() {
    // A repeated call, or one after a win, does nothing, so an attempt gives one game-over event
    // and one popup at most.
    if (levelState->missionCompleted || levelState->missionFailed) {
        return;
    }
    SoundManager::PlayerLevelFailed();
    // Set before the popup is opened, so the attempt counts as failed even when the template is
    // missing.
    levelState->missionFailed = true;
    FirebaseSDKManager::SendGameOver();
    GameOverPopup* popup = Open<GameOverPopup>(gameOverPopupTemplate);
    if (popup == nullptr) {
        return;
    }
    const stage::Ref<GameOverPopup> opened = popup;
    popup->restartButton->onClick().Subscribe([this, opened] {
        if (opened) {
            opened->GetComponent<Morva::MorPopup>()->Remove();
        }
        // True gives up the dudes that had already reached the target; the continue offer passes
        // false to keep them.
        restarts.fromCheckPoint(true);
    });
    const CheckPoint* target = checkPointSystem->targetCheckPoint.Get();
    // Continuing means carrying on with the arrived dudes, so with none arrived there is nothing
    // to offer.
    const bool offer = target != nullptr && target->arrivedDudeNumber > 0;
    popup->ShowContinueOffer(offer);
    if (offer && popup->continueRewardedButton) {
        popup->continueRewardedButton->onClick().Subscribe(
            [this, opened] { OnContinueRewardedClicked(opened); });
    }
}

// The continue offer: a watched advert carries on from the checkpoint with the dudes that reached
// the target; a video closed early lets the player restart instead.
void LevelOutcome::OnContinueRewardedClicked(const stage::Ref<GameOverPopup>& popup) {
    MaxSDKManager* ads = MaxSDKManager::Instance();
    // Leaving here changes nothing on the popup, so its restart button still works when no video
    // is ready.
    if (ads == nullptr || !ads->IsRewardedReady() || !popup) {
        return;
    }
    if (popup->restartButton) {
        // Blocks a restart while the video is up; otherwise the attempt could restart once from
        // the button and again from the advert's callback.
        popup->restartButton->SetInteractable(false);
    }
    FirebaseSDKManager::SendContinueRewarded();
    // The callback may run after the level has been left, when a bare this would dangle; the Ref
    // can be tested instead.
    const stage::Ref<LevelOutcome> self = this;
    ads->ShowRewarded([self, popup](bool watched) {
        if (!self || !popup) {
            return;  // the level was left meanwhile
        }
        if (!watched) {
            if (popup->restartButton) {
                popup->restartButton->SetInteractable(true);
            }
            return;
        }
        popup->GetComponent<Morva::MorPopup>()->Remove();
        self->restarts.fromCheckPoint(false);
    });
}

void LevelOutcome::LevelComplete() {
    // The same guard as in LevelFailed: whichever ending comes first stands, and coins are not
    // paid twice.
    if (levelState->missionCompleted || levelState->missionFailed) {
        return;
    }
    if (CheckPoint* end = checkPointSystem->checkPointEnd.Get()) {
        end->SetReached(true);
    }
    levelState->runSimulation = false;
    levelState->missionCompleted = true;
    const int order = LevelOrder();
    // Asked before the win is recorded below, since afterwards the level would count as completed.
    // Replaying a level already won therefore skips this tracking.
    if (!LevelDataManager::IsLevelCompleted(Skyrun, order)) {
        FacebookSDKManager::TrackLevel(order);
        AdjustSDKManager::TrackLevelProgression(order);
    }
    LevelDataManager::LevelComplete(Skyrun, order, GetNumberOfStars());
    // Counted once and handed to the sequence, so the sum paid here is also the base of the advert
    // reward.
    const int nCoins = GetNumberOfCollectedCoins();
    CurrencyManager::AddCoins(nCoins);
    // Saved before any popup appears, so leaving the game during them keeps the win and its coins.
    Morva::MorDataManager::Save();
    StartSequence(CLevelComplete(order, GetNumberOfStars(), nCoins));
}

// Shows the win step by step: each co_await holds the next popup back until the one before has
// closed. The level is already recorded, so nothing here decides the result.
stage::Sequence LevelOutcome::CLevelComplete(int currentLevel, int nStars, int nCoins) {
    if (CheckPoint* end = checkPointSystem->checkPointEnd.Get(); end != nullptr && gameCamera) {
        const stage::Vector3 at = end->transform().position();
        // A square centred on the deck in x, with the deck on its upper y edge: for an end at (2,
        // 10) it covers x from -0.5 to 4.5 and y from 5 to 10.
        gameCamera->Setup(
            {at.x - EndFrameSize * 0.5f, at.y - EndFrameSize, EndFrameSize, EndFrameSize}, true);
    }
    player->object().SetActive(false);
    if (gameUiController) {
        gameUiController->UpdateBar(checkPointSystem->GetArrivedCheckPointNumber() + 1);
    }
    co_await stage::WaitSeconds{PopupDelay};
    if (gameUiController) {
        gameUiController->Hide();
    }
    // The rate-us prompt takes precedence, so a skin offer due on the same win is skipped. Orders
    // are zero-based: orders 2, 5 and 8 give 3, 6 and 9 and bring the offer.
    if (RateUsPopup::ShowRateUs()) {
        co_await ShowPopup(rateUsPopupTemplate);
    } else if ((currentLevel + 1) % RewardedSkinLevelInterval == 0) {
        co_await OfferLockedSkin();
    }
    LevelCompletePopup* popup = Open<LevelCompletePopup>(missionCompletePopupTemplate);
    if (popup != nullptr && popup->rewardedCoinButton) {
        // With no coins the reward would be 0 times 10, so the button is hidden.
        if (nCoins == 0 || RateUsPopup::ShowRateUs()) {
            popup->rewardedCoinButton->object().SetActive(false);
        } else {
            const stage::Ref<LevelCompletePopup> opened = popup;
            popup->rewardedCoinButton->onClick().Subscribe(
                [this, opened, nCoins] { OnRewardedCoinClicked(opened, nCoins); });
        }
    }
    SoundManager::PlayLevelComplete();
    if (CheckPoint* end = checkPointSystem->checkPointEnd.Get();
        end != nullptr && levelCompleteConfettiTemplate.IsSet()) {
        if (stage::Object* confetti = levelCompleteConfettiTemplate.Instantiate()) {
            const stage::Vector3 at = end->transform().position();
            confetti->transform().SetPosition({at.x, at.y + 1.0f, 0.0f});
        }
    }
    // Started as a sequence of its own because the dance has no end; awaiting it would keep the
    // popup from ever playing. It also comes before the null test, so the winners dance even
    // without a popup.
    StartSequence(DanceDude());
    if (popup == nullptr) {
        co_return;
    }
    // Once the star chest can be opened, a full chest is offered here and CONTINUE waits for the
    // star animation; until then it works at once, whatever the star count.
    popup->continueButton->onClick().Subscribe([this] { LevelCompleteContinue(); });
    // The coins are listed again as transforms for the animation, while nCoins stays the number
    // paid at the win.
    co_await popup->PlayAnimation(CollectedCoins(), nCoins, nStars);
}

// The extra coins: ten times the coins carried home, for a video watched to the end.
void LevelOutcome::OnRewardedCoinClicked(const stage::Ref<LevelCompletePopup>& popup, int nCoins) {
    MaxSDKManager* ads = MaxSDKManager::Instance();
    if (ads == nullptr || !ads->IsRewardedReady() || !popup) {
        return;
    }
    FirebaseSDKManager::SendRewardedCoin();
    const stage::Ref<LevelOutcome> self = this;
    ads->ShowRewarded([self, popup, nCoins](bool watched) {
        if (!watched || !self || !popup) {
            return;
        }
        if (popup->rewardedCoinButton) {
            // Hidden once paid, so the same win cannot be rewarded again.
            popup->rewardedCoinButton->object().SetActive(false);
        }
        // Comes on top of the coins paid in LevelComplete: 7 collected coins give 7 at the win and
        // 70 here, 77 in all.
        CurrencyManager::SetCoinNumber(CurrencyManager::CoinNumber() +
                                       nCoins * RewardedCoinMultiplier);
        popup->StartSequence(popup->SendRewardedCoinAnimation(nCoins));
        Morva::MorDataManager::Save();
    });
}

void LevelOutcome::AdsAndAnalyticsLevelStart() {
    FacebookSDKManager::SendLevelStart();
    FirebaseSDKManager::SendLevelStart();
    if (MaxSDKManager* ads = MaxSDKManager::Instance()) {
        ads->CheckAdInventory();
    }
    StageAnalyticsManager::SendLevelStart();
    GameAnalyticsSDKManager::SendLevelStart();
    ShowInter();
}

void LevelOutcome::ShowInter() {
    MaxSDKManager* ads = MaxSDKManager::Instance();
    if (ads != nullptr && !RateUsPopup::ShowRateUs() && ads->IsInterTimerCompleted() &&
        ads->IsInterReady()) {
        ads->ShowInter();
    }
}

void LevelOutcome::LevelCompleteContinue() {
    ShowInter();
    const int next = LevelOrder() + 1;
    // With 10 levels the orders run from 0 to 9: after order 8 the next is 9 and loads, after
    // order 9 the next is 10 and the main menu opens.
    if (next < LevelDataManager::GetNumberOfLevels(Skyrun)) {
        CustomSceneManager::LoadMission(LevelDataManager::GetLevelData(Skyrun, next));
    } else {
        CustomSceneManager::LoadMainMenu();
    }
}

// The winners sway on the end deck, 10 degrees either way, until the scene is left.
stage::Sequence LevelOutcome::DanceDude() {
    const auto ease =
        Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::SmoothStart2Stop2);
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence dance = Morva::MorSequences::PlayAnimationLoopRepeat(
        DancePassDuration, [this, ease](float n, int pass) {
            // Even passes turn from -10 to 10 degrees and odd ones back from 10 to -10, so each
            // pass starts at the angle where the last one ended and nothing jumps.
            const bool even = pass % 2 == 0;
            const float angle = Morva::MorEasing::Interpolate(
                even ? -DanceAngle : DanceAngle, even ? DanceAngle : -DanceAngle, n, ease);
            // The list is walked anew at every step, so no dude is remembered between steps; empty
            // entries and dudes without the part are passed over.
            for (auto* node = dudeController->dudes.First(); node != nullptr; node = node->Next()) {
                const Dude* dude = node->value.Get();
                if (dude != nullptr && dude->dudeDetachablePart) {
                    dude->dudeDetachablePart->transform().SetLocalRotation(
                        stage::Quaternion::Euler(0.0f, 0.0f, angle));
                }
            }
            // The step never asks to stop, so the sway lasts until its sequence is stopped, as
            // StartAttempt does.
            return true;
        });
    co_await std::move(dance);
}

// A locked skin, chosen at random, for a rewarded advert; nothing once every skin is unlocked.
stage::Sequence LevelOutcome::OfferLockedSkin() {
    const std::vector<std::shared_ptr<DudeSkin>> locked = DudeSkinManager::GetLockedSkins();
    if (locked.empty() || !rewardedSkinPopupTemplate.IsSet()) {
        co_return;
    }
    const stage::Ref<stage::Object> made = rewardedSkinPopupTemplate.Instantiate();
    if (auto* popup = made ? made->GetComponent<RewardedSkinPopup>() : nullptr) {
        // The size serves as an exclusive upper bound: with 4 locked skins the index must be 0 to
        // 3.
        popup->Setup(
            locked[static_cast<size_t>(stage::Random::Range(0, static_cast<int>(locked.size())))]);
    }
    // The Ref turns empty when the popup is destroyed, which ends the wait. If no copy was made it
    // is empty from the start, so the win sequence does not hang.
    co_await stage::WaitUntil{[made] { return !made; }};
}

// The template is taken by reference, so it has to outlive the sequence's start; the caller passes
// a member of this component.
stage::Sequence LevelOutcome::ShowPopup(const stage::Template& popupTemplate) {
    const stage::Ref<stage::Object> popup = popupTemplate.Instantiate();
    co_await stage::WaitUntil{[popup] { return !popup; }};
}

// Only the dudes still alive count: a killed dude's coin fell with its body.
int LevelOutcome::GetNumberOfCollectedCoins() const {
    return static_cast<int>(CollectedCoins().size());
}

std::vector<stage::Ref<stage::Transform>> LevelOutcome::CollectedCoins() const {
    std::vector<stage::Ref<stage::Transform>> coins;
    for (const DudeNode* node = dudeController->dudes.First(); node != nullptr;
         node = node->Next()) {
        // A dude adds one coin at most: of three living dudes, two of them with a coin, the list
        // gets two entries.
        if (const Dude* dude = node->value.Get(); dude != nullptr && dude->collectedCoin) {
            coins.push_back(dude->collectedCoin);
        }
    }
    return coins;
}

// Pause and restart.

void LevelOutcome::HandleBackKey() {
    const bool backKeyPauses = std::find(BoosterTutorialLevels.begin(), BoosterTutorialLevels.end(),
                                         LevelOrder()) == BoosterTutorialLevels.end();
    if (stage::Input::GetKeyDown(stage::KeyCode::Escape) && backKeyPauses) {
        // Goes through the button's handler, so the key too does nothing while the simulation is
        // stopped.
        OnPauseButtonClicked();
    }
}

// The restart popup does not stop the simulation. Level 0 restarts by loading its scene again.
void LevelOutcome::OnRestartButtonClicked() {
    RestartPopup* popup = Open<RestartPopup>(restartPopupTemplate);
    if (popup == nullptr) {
        return;
    }
    const stage::Ref<RestartPopup> opened = popup;
    // Both buttons get a copy of this lambda, which outlives this method; it therefore captures
    // the popup as a Ref by value.
    auto restart = [this, opened](bool fromStart) {
        if (LevelOrder() == 0) {
            CustomSceneManager::LoadMission(CustomSceneManager::CurrentLevelData());
            return;
        }
        if (fromStart) {
            restarts.fromStart();
        } else {
            restarts.fromCheckPoint(true);
        }
        if (opened) {
            opened->GetComponent<Morva::MorPopup>()->Remove();
        }
    };
    popup->restartFromCheckPointButton->onClick().Subscribe([restart] { restart(false); });
    popup->restartFromStartButton->onClick().Subscribe([restart] { restart(true); });
}

void LevelOutcome::OnPauseButtonClicked() {
    // The simulation is already stopped during a pause and after a win, so a second press opens no
    // second popup and a won level cannot be paused.
    if (!levelState->runSimulation) {
        return;
    }
    levelState->runSimulation = false;
    PausePopup* popup = Open<PausePopup>(pausePopupTemplate);
    if (popup == nullptr) {
        return;
    }
    popup->levelMenuButton->onClick().Subscribe([] { CustomSceneManager::LoadLevelMenu(); });
    popup->mainMenuButton->onClick().Subscribe([] { CustomSceneManager::LoadMainMenu(); });
    // A skin changed from the pause popup makes the dudes again, in the new skin.
    const std::string skin = DudeSkinManager::CurrentSkinId();
    const stage::Ref<PausePopup> opened = popup;
    popup->resumeButton->onClick().Subscribe([this, opened, skin] {
        if (opened) {
            opened->Remove();
        }
        levelState->runSimulation = true;
        // Compares the skin in use now with the one noted when the popup opened. If they match,
        // play simply goes on; if not, the attempt restarts from the checkpoint, giving up the
        // dudes that had arrived.
        if (DudeSkinManager::CurrentSkinId() != skin) {
            restarts.fromCheckPoint(true);
        }
    });
}
