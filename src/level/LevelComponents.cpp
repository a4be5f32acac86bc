/*
 * Registers the level's component classes by name with the component registry, so that an object
 * described in a scene or template file can be given them.
 */
#include "level/LevelComponents.h"

#include "level/AnchoredPosAnimation.h"
#include "level/GameCamera.h"
#include "level/GameUIController.h"
#include "level/LevelController.h"
#include "level/LevelOutcome.h"
#include "level/LevelSolution.h"
#include "level/LevelTheme.h"
#include "level/PlayerController.h"
#include "level/TapToPull.h"
#include "level/TutorialArrow.h"
#include "level/TutorialFinger.h"
#include "level/VideoFinger.h"
#include "platform/core/ComponentRegistry.h"

void RegisterLevelComponents() {
    using stage::ComponentRegistry;
    // The string is what the files refer to, so renaming a class must leave its string alone or
    // change the files with it. A new level component that files should name needs its own line
    // here.
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<GameCamera>("GameCamera");
    ComponentRegistry::Register<GameUIController>("GameUIController");
    ComponentRegistry::Register<LevelSolution>("LevelSolution");
    ComponentRegistry::Register<LevelTheme>("LevelTheme");
    ComponentRegistry::Register<LevelController>("LevelController");
    ComponentRegistry::Register<LevelOutcome>("LevelOutcome");
    ComponentRegistry::Register<TapToPull>("TapToPull");
    ComponentRegistry::Register<TutorialFinger>("TutorialFinger");
    ComponentRegistry::Register<TutorialArrow>("TutorialArrow");
    ComponentRegistry::Register<AnchoredPosAnimation>("AnchoredPosAnimation");
    ComponentRegistry::Register<VideoFinger>("VideoFinger");
}
