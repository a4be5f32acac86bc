/*
 * Registers a callback that hands each link to SDL, returning false and logging SDL's own reason
 * when the call fails.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace stage {

void InstallSdlUrlOpener() {
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning(std::string("Could not open a link: ") + SDL_GetError());
            return false;
        }
        return true;
    });
}

}  // namespace stage
