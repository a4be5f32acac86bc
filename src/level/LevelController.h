#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "dudes/CheckPointSystem.h"
#include "dudes/DudePathFollowerSystem.h"
#include "dudes/DudeSendingSystem.h"
#include "dudes/DudeShieldSystem.h"
#include "dudes/ExtraDudePowerUpSystem.h"
#include "level/LevelState.h"
#include "level/PlayerController.h"
#include "obstacles/CoinSystem.h"
#include "obstacles/CollectiblePowerUpSystem.h"
#include "obstacles/HazardSystems.h"
#include "obstacles/KeySystem.h"
#include "obstacles/PathFollowerSystem.h"
#include "obstacles/PeriodicMovementSystem.h"
#include "obstacles/RotatorSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/physics/LayerMask.h"
#include "rope/LevelCorners.h"

class BoosterType;
class CheckPoint;
class DudeController;
class GameCamera;
class GameUIController;
class LevelOutcome;
class Player;
class Rope;
class ToggleButton;
class TutorialFinger;

// The spine of a level: when the level starts it finds the level's objects, wires the systems
// and the outcome and starts the first attempt; each frame it reads the finger and redraws the
// rope; each fixed step it handles the input, steps every system in one fixed order and last
// advances the 2D physics world. The end of every sending goes to the level's outcome, which
// calls back only to restart.
//
// Creation runs in Start, once every object of the scene is awake, so the checkpoints have their
// dude numbers and the shapes their outlines.
class LevelController final : public stage::Component {
public:
    static constexpr float VibrationTravel = 0.2f;  // hook travel per light vibration

    LevelController();
    ~LevelController() override;

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    // Set-up and attempts.
    void SolveDependencies();
    // Gives every rope the level's corners; those of shapes on moving parts follow them.
    void SetupRopesNodeLists();
    // `oldLevelState` null starts afresh; otherwise the attempt restarts from a checkpoint on it.
    // `removeArrivedDudes` false keeps the dudes that already reached the target.
    void StartGame(CheckPoint& startCheckpoint, int nDudes, bool animateCamera,
                   std::shared_ptr<LevelState> oldLevelState, bool removeArrivedDudes);
    void Step(float deltaTime);

    // Input.
    void ReadInput();
    void HandleInput(bool& insideRadius);
    void ShowWhereTheHookGoes(CheckPoint* hookedInto, bool keysActive);
    void RebuildRopeAlongTutorial();

    // Restarts, the outcome's only calls back.
    void RestartFromCheckPoint(bool removeArrivedDudes);
    void RestartLevel();

    // Boosters.
    // Offers boosters before every attempt from the third level on.
    void ShowBoosterPopup();
    // Applies one booster at once to the dudes there are now.
    void ApplyBooster(const std::shared_ptr<BoosterType>& boosterType);

    // What the level is playing now, for autoplay and tests.
    const LevelState& levelStateNow() const { return *levelState; }
    LevelOutcome& outcome() const { return *levelOutcome; }
    const CheckPointSystem& checkPoints() const { return checkPointSystem; }
    DudeController* dudes() const { return dudeController.Get(); }
    Player* playerNow() const { return player.Get(); }
    TutorialFinger* tutorialNow() const { return tutorialFinger.Get(); }
    const PlayerController::PlayerInput& inputNow() const { return input; }
    float SendingSpeed() const { return dudeSendingSystem.DudeSpeed(); }
    int LevelOrder() const;

    // Authored.
    stage::Ref<PlayerController> playerController;
    stage::LayerMask keyLayerMask;
    stage::Template boosterPopupTemplate;

private:
    // Guides the first dudes' sending on a level with a tutorial finger; runs on its object.
    stage::Sequence Tutorial();
    void ApplySpeedBooster(const BoosterType& boosterType);
    void ApplyShieldBooster(const BoosterType& boosterType);
    void ApplyExtraDudeBooster(const BoosterType& boosterType);
    // What a playable level lacks (a player, a dude controller, a start or an end), or null.
    const char* MissingPart() const;

    // Found in the scene.
    stage::Ref<Player> player;
    stage::Ref<DudeController> dudeController;
    stage::Ref<GameUIController> gameUiController;
    stage::Ref<GameCamera> gameCamera;
    stage::Ref<TutorialFinger> tutorialFinger;  // only on tutorial levels
    std::vector<stage::Ref<Rope>> ropes;
    stage::Ref<LevelOutcome> levelOutcome;  // on the level's own object
    std::vector<stage::Ref<ToggleButton>> toggleButtons;
    LevelCorners levelCorners;  // shared by every rope

    // The systems, stepped in Step's order.
    KeySystem keySystem;
    PeriodicMovementSystem periodicMovementSystem;
    RotatorSystem rotatorSystem;
    PathFollowerSystem pathFollowerSystem;
    DudePathFollowerSystem dudePathFollowerSystem;
    DudeSendingSystem dudeSendingSystem;
    DudeShieldSystem dudeShieldSystem;
    HazardSystems hazardSystems;
    CheckPointSystem checkPointSystem;
    CoinSystem coinSystem;
    CollectiblePowerUpSystem collectiblePowerUpSystem;
    ExtraDudePowerUpSystem extraDudePowerUpSystem;

    // Run-time state.
    std::shared_ptr<LevelState> levelState;
    PlayerController::PlayerInput input;
    float inputTraveledDistance = 0.0f;
    // The decks ShowWhereTheHookGoes last showed the drop area of and made refuse the hook.
    std::optional<std::pair<const CheckPoint*, const CheckPoint*>> hookShownFor;
    int sendingCompleteSubscription = 0;
    int noDudesLeftSubscription = 0;
};
