#pragma once

// Lets scene and template files name the service components: Preload, CustomSceneManager,
// LoadingPopup, Localizer, TextLocalizer, TextMeshUILocalizer, SoundManager, VibrationManager and
// NotificationManager.
void RegisterServicesTypes();
