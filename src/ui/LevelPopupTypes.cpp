/*
 * Ties the names used in scene and template files to the component classes behind them. Besides
 * the popups, the list covers the parts placed inside them, such as booster counters and the skin
 * and discovery items, as well as two testbeds.
 */
#include "ui/LevelPopupTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/BoosterNumberUI.h"
#include "ui/BoosterPopup.h"
#include "ui/DiscoveryMenuItem.h"
#include "ui/DiscoveryPopup.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"
#include "ui/PausePopup.h"
#include "ui/RateUsPopup.h"
#include "ui/RestartPopup.h"
#include "ui/RewardedBooster.h"
#include "ui/RewardedSkinPopup.h"
#include "ui/SkinSelectionItem.h"
#include "ui/SkinSelectionPopup.h"
#include "ui/testbed/MenuTestbed.h"
#include "ui/testbed/PopupTestbed.h"

// Has to run before a scene or template that names one of these types is loaded. Each string is
// the name the data files use, so renaming a class must leave its string alone unless those files
// change too.
void RegisterLevelPopupTypes() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<LevelCompletePopup>("LevelCompletePopup");
    ComponentRegistry::Register<BoosterPopup>("BoosterPopup");
    ComponentRegistry::Register<BoosterNumberUI>("BoosterNumberUI");
    ComponentRegistry::Register<RewardedBooster>("RewardedBooster");
    ComponentRegistry::Register<GameOverPopup>("GameOverPopup");
    ComponentRegistry::Register<PausePopup>("PausePopup");
    ComponentRegistry::Register<RestartPopup>("RestartPopup");
    ComponentRegistry::Register<RateUsPopup>("RateUsPopup");
    ComponentRegistry::Register<DiscoveryPopup>("DiscoveryPopup");
    ComponentRegistry::Register<DiscoveryMenuItem>("DiscoveryMenuItem");
    ComponentRegistry::Register<SkinSelectionPopup>("SkinSelectionPopup");
    ComponentRegistry::Register<SkinSelectionItem>("SkinSelectionItem");
    ComponentRegistry::Register<RewardedSkinPopup>("RewardedSkinPopup");
    ComponentRegistry::Register<PopupTestbed>("PopupTestbed");
    ComponentRegistry::Register<MenuTestbed>("MenuTestbed");
}
