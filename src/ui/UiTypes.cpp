/*
 * Ties the type names used in scene and template files to the C++ classes behind them. It has to
 * run before a file that names one of these types is loaded. A new component for these screens
 * needs its own line here, or a registration elsewhere, before files can name it.
 */
#include "ui/UiTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ScriptableObject.h"
#include "ui/CoinStorePopup.h"
#include "ui/ControllerButton.h"
#include "ui/CustomTheme.h"
#include "ui/DestroyLater.h"
#include "ui/LevelMenu.h"
#include "ui/LevelMenuButton.h"
#include "ui/MainMenu.h"
#include "ui/MusicButton.h"
#include "ui/PlayOnEnable.h"
#include "ui/PolicyPopup.h"
#include "ui/SaveFailureNotice.h"
#include "ui/SoundButton.h"
#include "ui/SupportButton.h"
#include "ui/ThemeMenuPopup.h"
#include "ui/VibrationButton.h"

void RegisterUiTypes() {
    // The string is the name that files use and is independent of the class name: a class can be
    // renamed freely, but changing its string breaks files that still hold the old one.
    stage::ComponentRegistry::Register<MainMenu>("MainMenu");
    stage::ComponentRegistry::Register<LevelMenu>("LevelMenu");
    stage::ComponentRegistry::Register<LevelMenuButton>("LevelMenuButton");
    stage::ComponentRegistry::Register<MusicButton>("MusicButton");
    stage::ComponentRegistry::Register<SoundButton>("SoundButton");
    stage::ComponentRegistry::Register<VibrationButton>("VibrationButton");
    stage::ComponentRegistry::Register<SupportButton>("SupportButton");
    stage::ComponentRegistry::Register<PolicyPopup>("PolicyPopup");
    stage::ComponentRegistry::Register<CoinStorePopup>("CoinStorePopup");
    stage::ComponentRegistry::Register<ControllerButton>("ControllerButton");
    stage::ComponentRegistry::Register<PlayOnEnable>("PlayOnEnable");
    stage::ComponentRegistry::Register<DestroyLater>("DestroyLater");
    stage::ComponentRegistry::Register<SaveFailureNotice>("SaveFailureNotice");
    stage::ComponentRegistry::Register<ThemeMenuPopup>("ThemeMenuPopup");
    // A theme is an asset rather than a component on an object, so it goes into the other
    // registry.
    stage::AssetRegistry::Register<CustomTheme>("CustomTheme");
}
