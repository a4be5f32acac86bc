/*
 * Binds the dude classes to the names by which scene and template files refer to them. Components
 * go into ComponentRegistry and data assets into AssetRegistry. RegisterAllTypes calls this after
 * the framework, rope and progression registrations.
 */
#include "dudes/DudeComponents.h"

#include "dudes/CheckPoint.h"
#include "dudes/Dude.h"
#include "dudes/DudeController.h"
#include "dudes/DudeDetachablePart.h"
#include "dudes/DudeKiller.h"
#include "dudes/DudePathFollower.h"
#include "dudes/DudePoseLook.h"
#include "dudes/DudeShield.h"
#include "dudes/DudeView.h"
#include "dudes/ExtraDudeEffect.h"
#include "dudes/ExtraDudePowerUp.h"
#include "dudes/StandingDudeView.h"
#include "dudes/testbed/SendingTestbed.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ScriptableObject.h"
#include "progression/DudeSkin.h"
#include "progression/DudeSkinManager.h"
#include "progression/DudeType.h"

void RegisterDudeComponents() {
    using stage::ComponentRegistry;
    // Files depend on the string, not on the class name: a class can be renamed freely, but
    // changing its string breaks the files that use it.
    ComponentRegistry::Register<Dude>("Dude");
    ComponentRegistry::Register<DudeView>("DudeView");
    ComponentRegistry::Register<DudeDetachablePart>("DudeDetachablePart");
    ComponentRegistry::Register<DudePathFollower>("DudePathFollower");
    ComponentRegistry::Register<DudeKiller>("DudeKiller");
    ComponentRegistry::Register<StandingDudeView>("StandingDudeView");
    ComponentRegistry::Register<DudePoseLook>("DudePoseLook");
    ComponentRegistry::Register<DudeShield>("DudeShield");
    ComponentRegistry::Register<ExtraDudeEffect>("ExtraDudeEffect");
    ComponentRegistry::Register<ExtraDudePowerUp>("ExtraDudePowerUp");
    ComponentRegistry::Register<CheckPoint>("CheckPoint");
    ComponentRegistry::Register<DudeController>("DudeController");
    ComponentRegistry::Register<SendingTestbed>("SendingTestbed");
    // This type and the two assets below come from the progression headers but are registered
    // here, not in RegisterProgressionTypes.
    ComponentRegistry::Register<DudeSkinManager>("DudeSkinManager");
    stage::AssetRegistry::Register<DudeType>("DudeType");
    stage::AssetRegistry::Register<DudeSkin>("DudeSkin");
}
