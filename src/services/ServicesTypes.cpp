/*
 * Ties each service component class to the name by which scene and template files ask for it.
 * RegisterServicesTypes hands these pairs to the component registry and keeps no state of its own,
 * so it has to run before a file that uses one of the names is loaded. Register is a template over
 * the class, which is why the header of each component is included here.
 */
#include "services/ServicesTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "services/ControllerFirebase.h"
#include "services/CrossPromoDownloadManager.h"
#include "services/CrossPromoManager.h"
#include "services/CustomSceneManager.h"
#include "services/DevConsole.h"
#include "services/DevWindow.h"
#include "services/LoadingPopup.h"
#include "services/Localizer.h"
#include "services/MorFakeAds.h"
#include "services/NotificationManager.h"
#include "services/Preload.h"
#include "services/SoundManager.h"
#include "services/TextLocalizer.h"
#include "services/TextMeshUILocalizer.h"
#include "services/VibrationManager.h"

// The string is what the files contain, and it is independent of the C++ name: a class can be
// renamed freely, but a changed string breaks files that still use the old one.
void RegisterServicesTypes() {
    stage::ComponentRegistry::Register<Preload>("Preload");
    stage::ComponentRegistry::Register<CustomSceneManager>("CustomSceneManager");
    stage::ComponentRegistry::Register<LoadingPopup>("LoadingPopup");
    stage::ComponentRegistry::Register<Localizer>("Localizer");
    stage::ComponentRegistry::Register<TextLocalizer>("TextLocalizer");
    stage::ComponentRegistry::Register<TextMeshUILocalizer>("TextMeshUILocalizer");
    stage::ComponentRegistry::Register<SoundManager>("SoundManager");
    stage::ComponentRegistry::Register<VibrationManager>("VibrationManager");
    stage::ComponentRegistry::Register<NotificationManager>("NotificationManager");
    stage::ComponentRegistry::Register<DevWindow>("DevWindow");
    stage::ComponentRegistry::Register<CrossPromoManager>("CrossPromoManager");
    stage::ComponentRegistry::Register<CrossPromoDownloadManager>("CrossPromoDownloadManager");
    stage::ComponentRegistry::Register<DevConsole>("DevConsole");
    stage::ComponentRegistry::Register<ControllerFirebase>("ControllerFirebase");
    stage::ComponentRegistry::Register<MorFakeInter>("MorFakeInter");
    stage::ComponentRegistry::Register<MorFakeRewarded>("MorFakeRewarded");
    stage::ComponentRegistry::Register<MorFakeBanner>("MorFakeBanner");
}
