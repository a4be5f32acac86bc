#pragma once

// Lets scene and template files name the in-level popups: LevelCompletePopup, GameOverPopup,
// PausePopup, RestartPopup and RateUsPopup, and the popups testbed's PopupTestbed.
void RegisterLevelPopupTypes();
