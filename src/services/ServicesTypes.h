#pragma once

// Lets scene and template files name the service components: Preload, CustomSceneManager,
// LoadingPopup, Localizer, TextLocalizer, TextMeshUILocalizer, SoundManager, VibrationManager and
// NotificationManager, the ad-revenue reporter ControllerFirebase and the offline advert screens.
void RegisterServicesTypes();
