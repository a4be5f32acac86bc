/*
 * Runs a level from set-up through its attempts to the per-frame and per-step work. Start checks
 * the scene, wires the systems, hands out the rope corners and calls StartGame, which both kinds
 * of restart reuse. The attempt's LevelState is shared with the outcome, and its runSimulation
 * flag gates input, rope drawing and the fixed step alike. Sending events reach the outcome
 * through subscriptions held while the component is enabled, and the outcome asks for restarts
 * through callbacks given to it during wiring.
 */
#include "level/LevelController.h"

#include <string>

#include "dudes/CheckPoint.h"
#include "dudes/DudeController.h"
#include "framework/MorDataManager.h"
#include "level/GameCamera.h"
#include "level/GameUIController.h"
#include "level/LevelOutcome.h"
#include "level/TutorialFinger.h"
#include "obstacles/Lock.h"
#include "obstacles/MovingPartTransforms.h"
#include "obstacles/ToggleButton.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "progression/LevelDataManager.h"
#include "rope/Player.h"
#include "rope/Rope.h"
#include "services/CustomSceneManager.h"

// The state exists from construction, so Update, FixedUpdate and levelStateNow can dereference it
// before the first StartGame replaces it.
LevelController::LevelController() : levelState(std::make_shared<LevelState>()) {}

LevelController::~LevelController() = default;

void LevelController::Fields(stage::FieldVisitor& fields) {
    fields("playerController", playerController);
    fields("keyLayerMask", keyLayerMask);
    fields("boosterPopupTemplate", boosterPopupTemplate);
}

// Needs a current level to be set, as the level data is dereferenced directly.
int LevelController::LevelOrder() const {
    return CustomSceneManager::CurrentLevelData()->order;
}

// Creation.

void LevelController::Start() {
    if (const char* missing = MissingPart()) {
        // A level scene without its parts cannot be played; it stays still instead of crashing.
        stage::Log::Error(std::string("The level cannot start: it has no ") + missing);
        SetEnabled(false);
        return;
    }
    // The order matters: the corners are given to the ropes found here, and StartGame uses the
    // outcome, player and systems set up here.
    SolveDependencies();
    SetupRopesNodeLists();
    CheckPoint& start = *checkPointSystem.checkPointStart;
    StartGame(start, start.requiredDudeNumber, false, nullptr, true);
    if (tutorialFinger) {
        tutorialFinger->StartSequence(Tutorial());
    }
}

// Names the first part found lacking. These are the parts later code dereferences without a test;
// the HUD, camera and tutorial finger may be absent. A scene with a start checkpoint but no end
// gives "end checkpoint".
const char* LevelController::MissingPart() const {
    if (GetComponent<LevelOutcome>() == nullptr) {
        return "level outcome";
    }
    if (stage::FindObjectOfType<Player>() == nullptr) {
        return "player";
    }
    if (stage::FindObjectOfType<DudeController>() == nullptr) {
        return "dude controller";
    }
    bool start = false;
    bool end = false;
    for (const CheckPoint* checkPoint : stage::FindObjectsOfType<CheckPoint>()) {
        start = start || checkPoint->type == CheckPoint::Type::Start;
        end = end || checkPoint->type == CheckPoint::Type::End;
    }
    if (!start) {
        return "start checkpoint";
    }
    return end ? nullptr : "end checkpoint";
}

void LevelController::SolveDependencies() {
    ropes.clear();
    for (Rope* rope : stage::FindObjectsOfType<Rope>()) {
        ropes.emplace_back(rope);
    }
    toggleButtons.clear();
    for (ToggleButton* button : stage::FindObjectsOfType<ToggleButton>()) {
        toggleButtons.emplace_back(button);
    }
    // Comes before the HUD, key, sending and outcome set-up below, which count or receive its
    // checkpoints.
    checkPointSystem.Init();
    dudeController = stage::FindObjectOfType<DudeController>();
    tutorialFinger = stage::FindObjectOfType<TutorialFinger>();
    player = stage::FindObjectOfType<Player>();
    gameCamera = stage::FindObjectOfType<GameCamera>();
    gameUiController = stage::FindObjectOfType<GameUIController>();
    if (gameUiController) {
        const int order = LevelOrder();
        gameUiController->Setup(order, order + 1,
                                static_cast<int>(checkPointSystem.checkPoints.size()));
    }
    keySystem.Init(*player, checkPointSystem, keyLayerMask);
    coinSystem.Init();
    // A collected pick-up takes the same path as a bought booster, without the popup or the
    // payment.
    collectiblePowerUpSystem.Init(
        [this](const std::shared_ptr<BoosterType>& boosterType) { ApplyBooster(boosterType); });
    extraDudePowerUpSystem.Init(*dudeController, dudePathFollowerSystem);
    dudeSendingSystem.Init(*dudeController, dudePathFollowerSystem, checkPointSystem, *player);
    levelOutcome = GetComponent<LevelOutcome>();
    // The callbacks capture this component, which sits on the same object as the outcome. The
    // third one marks a new checkpoint in the three systems that StartGame can rewind to a
    // checkpoint.
    levelOutcome->Init(
        checkPointSystem, *dudeController, *player, gameUiController, gameCamera,
        {[this](bool removeArrivedDudes) { RestartFromCheckPoint(removeArrivedDudes); },
         [this] { RestartLevel(); },
         [this] {
             coinSystem.CheckPointReached();
             collectiblePowerUpSystem.CheckPointReached();
             extraDudePowerUpSystem.CheckPointReached();
         }});
    hazardSystems.Init(*dudeController);
    pathFollowerSystem.Init();
    rotatorSystem.Init();
    periodicMovementSystem.Init();
}

void LevelController::SetupRopesNodeLists() {
    levelCorners = LevelCorners::Create(MovingPartTransforms());
    dudePathFollowerSystem.FindRocks();
    for (const stage::Ref<Rope>& rope : ropes) {
        if (rope) {
            // Each rope gets a copy of the node list rather than sharing the one in levelCorners.
            rope->SetNodeList(levelCorners.nodes().Copy());
        }
    }
}

// The handlers look up levelOutcome when an event fires, not now, so it may still be unset when
// they are subscribed.
void LevelController::OnEnable() {
    sendingCompleteSubscription = dudeSendingSystem.SendingComplete.Subscribe(
        [this] { levelOutcome->OnDudeSendingComplete(); });
    noDudesLeftSubscription = dudeSendingSystem.NoDudesLeftToSend.Subscribe(
        [this] { levelOutcome->OnNoDudesLeftToSend(); });
}

// Without this, enabling the component again would subscribe a second time and the outcome would
// hear each event twice.
void LevelController::OnDisable() {
    dudeSendingSystem.SendingComplete.Unsubscribe(sendingCompleteSubscription);
    dudeSendingSystem.NoDudesLeftToSend.Unsubscribe(noDudesLeftSubscription);
}

// Attempts.

void LevelController::StartGame(CheckPoint& startCheckpoint, int nDudes, bool animateCamera,
                                std::shared_ptr<LevelState> oldLevelState,
                                bool removeArrivedDudes) {
    for (const stage::Ref<CheckPoint>& checkPoint : checkPointSystem.checkPoints) {
        if (!checkPoint) {
            continue;
        }
        // When arrived dudes are kept, the target checkpoint keeps its counts: 4 dudes there stay
        // 4, while the other checkpoints go to 0.
        if (removeArrivedDudes || checkPoint != checkPointSystem.targetCheckPoint) {
            checkPoint->arrivedDudeNumber = 0;
            checkPoint->arrivedDudeNumberCounter = 0;
        }
        checkPoint->SetReached(false);
    }
    for (const stage::Ref<ToggleButton>& button : toggleButtons) {
        if (button) {
            button->ResetState();
        }
    }
    // A fresh attempt puts back every coin and pick-up; a restart from a checkpoint only what
    // was taken since it.
    if (oldLevelState) {
        coinSystem.ResetToCheckpoint();
        collectiblePowerUpSystem.ResetToCheckpoint();
        extraDudePowerUpSystem.ResetToCheckpoint(startCheckpoint);
    } else {
        oldLevelState = std::make_shared<LevelState>();
        coinSystem.Reset();
        collectiblePowerUpSystem.Reset();
        extraDudePowerUpSystem.Reset();
    }
    // After a checkpoint restart this is the same object as before, so the flags of the ended
    // attempt are still in it and are set back below before the outcome gets it.
    levelState = std::move(oldLevelState);
    levelState->ropeStateMachine.currentState = RopeState::CanMove;
    levelState->runSimulation = true;
    levelState->missionCompleted = false;
    levelState->missionFailed = false;
    levelOutcome->StartAttempt(levelState);

    player->object().SetActive(true);
    DudeNode* node =
        dudeController->ResetAndCreateDudes(nDudes, startCheckpoint, removeArrivedDudes);
    dudePathFollowerSystem.Reset();
    dudeSendingSystem.Reset();
    hazardSystems.Reset();
    dudeShieldSystem.Reset();
    // Dudes kept at the target are not sent again; sending goes on from the node returned above.
    // This stays after dudeSendingSystem.Reset() so that the node is given to a system already
    // reset.
    if (!removeArrivedDudes) {
        dudeSendingSystem.ContinueFromNode(node);
    }
    // Must come before ShowBoosterPopup, which hides the HUD again when it opens an offer.
    if (gameUiController) {
        gameUiController->Show();
    }
    // A press left over from the previous attempt must not carry into this one.
    if (playerController) {
        playerController->fingerDown = false;
    }
    levelOutcome->SetCurrentCheckpoint(startCheckpoint, animateCamera);
    levelOutcome->AdsAndAnalyticsLevelStart();
    ShowBoosterPopup();
    // Coins can be collected only until a level is first completed.
    if (LevelDataManager::IsLevelCompleted(LevelListData::Type::Skyrun, LevelOrder())) {
        // Stays after the coin resets above, which put coins back, and is repeated for each
        // attempt.
        coinSystem.HideCoins();
    }
}

void LevelController::RestartFromCheckPoint(bool removeArrivedDudes) {
    CheckPoint& current = *checkPointSystem.currentCheckPoint;
    // The number of dudes is passed by value, so it is read before StartGame sets the checkpoint's
    // counts to 0. Passing the present levelState is what makes this a checkpoint restart instead
    // of a fresh attempt.
    StartGame(current, current.arrivedDudeNumber, true, levelState, removeArrivedDudes);
}

// While the tutorial is still on, only loading the scene again brings it back from its start.
void LevelController::RestartLevel() {
    if (tutorialFinger) {
        CustomSceneManager::LoadMission(CustomSceneManager::CurrentLevelData());
        return;
    }
    // The null state makes this a fresh attempt: all coins and pick-ups return and the dudes start
    // again at the first checkpoint.
    CheckPoint& start = *checkPointSystem.checkPointStart;
    StartGame(start, start.requiredDudeNumber, true, nullptr, true);
    Morva::MorDataManager::Save();
}

// Per frame.

void LevelController::Update() {
    // Handled before the simulation test, so the back key still works while the level is halted.
    levelOutcome->HandleBackKey();
    if (!levelState->runSimulation) {
        return;
    }
    ReadInput();
    // The rope is redrawn after the input is read, once per frame, however many fixed steps ran in
    // between.
    if (Rope* rope = player->rope()) {
        rope->UpdateLineRenderer(player->HookPosition(), player->BezierPointPosition());
    }
}

// Per fixed step.

void LevelController::FixedUpdate() {
    // Step is also what advances the physics, so clearing runSimulation freezes the bodies
    // together with the systems.
    if (levelState->runSimulation) {
        Step(stage::Time::fixedDeltaTime());
    }
}

void LevelController::Step(float deltaTime) {
    // Stays false when HandleInput is skipped; inputSend tests the mission flags itself, so an
    // ended mission still sends nobody.
    bool insideRadius = false;
    if (!levelState->missionFailed && !levelState->missionCompleted) {
        HandleInput(insideRadius);
    }
    keySystem.Step();
    // The three movers run first, then the rope corners follow the shapes they moved, and then the
    // dudes step. Moving the corners later would leave the dudes following last step's rope.
    periodicMovementSystem.Step(deltaTime);
    rotatorSystem.Step(deltaTime);
    pathFollowerSystem.Step(deltaTime);
    levelCorners.FollowMovingShapes(ropes);
    dudePathFollowerSystem.Step(deltaTime);
    extraDudePowerUpSystem.Step(deltaTime);
    coinSystem.Step(deltaTime);
    collectiblePowerUpSystem.Step(deltaTime);
    dudeShieldSystem.Step(deltaTime);
    hazardSystems.Step(deltaTime);

    const bool unlock = keySystem.AllKeysActive();
    // Sending needs all keys active, the finger down, the finger's input not inside the radius and
    // a mission still open. With one key missing this is false even while the finger is held.
    const bool inputSend = unlock && input.fingerDown && !insideRadius &&
                           !levelState->missionCompleted && !levelState->missionFailed;
    // A copy taken before the sending step, so a state change made during that step reaches the
    // hook's look in the next one.
    const RopeState ropeState = levelState->ropeStateMachine.currentState;
    dudeSendingSystem.Step(deltaTime, inputSend, ropeState);

    // While a key is missing the hook keeps the can-move look, even where it may send.
    const RopeState shown =
        ropeState == RopeState::CanMoveAndCanSend && !unlock ? RopeState::CanMove : ropeState;
    player->SetRopeState(shown);

    CheckPoint* current = checkPointSystem.currentCheckPoint.Get();
    // The lock belongs to the next checkpoint but answers to the keys of the current one. It is
    // told the key state in every step, so it also hears when a key stops being active.
    if (current != nullptr && !current->keys.empty() && current->nextCheckPoint &&
        current->nextCheckPoint->keyLock) {
        Lock& lock = *current->nextCheckPoint->keyLock;
        lock.object().SetActive(true);
        lock.PlayUnlockAnimation(unlock);
    }
    // The only place where 2D physics advances.
    stage::Physics2D::Simulate(deltaTime);
}
