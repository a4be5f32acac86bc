#include "ui/LevelPopupTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "ui/GameOverPopup.h"
#include "ui/LevelCompletePopup.h"
#include "ui/PausePopup.h"
#include "ui/RateUsPopup.h"
#include "ui/RestartPopup.h"
#include "ui/testbed/PopupTestbed.h"

void RegisterLevelPopupTypes() {
    using stage::ComponentRegistry;
    ComponentRegistry::Register<LevelCompletePopup>("LevelCompletePopup");
    ComponentRegistry::Register<GameOverPopup>("GameOverPopup");
    ComponentRegistry::Register<PausePopup>("PausePopup");
    ComponentRegistry::Register<RestartPopup>("RestartPopup");
    ComponentRegistry::Register<RateUsPopup>("RateUsPopup");
    ComponentRegistry::Register<PopupTestbed>("PopupTestbed");
}
