#pragma once

namespace stage {

// Lets Application::OpenURL open links in the system's browser through SDL_OpenURL, which starts
// the desktop's opener directly, never through a shell. Application::OpenURL has already refused
// every scheme but http, https and the store's.
void InstallSdlUrlOpener();

}  // namespace stage
