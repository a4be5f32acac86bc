// The scene and template loader, on scene files a mod, a damaged install or a download may hold,
// with every component type of the game and its real templates.
#include <string>

#include "FuzzTarget.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    stage::Log::SetQuiet(true);
    stage::Application::LocateAssets((*argv)[0]);
    stage::ProjectSettings::LoadFromAssets();
    RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string whatIsWrong;
    if (const auto document = stage::ParseJson(InputText(data, size), whatIsWrong)) {
        (void)stage::SceneLoader::Load(*document, "fuzz.json");
    }
    stage::Engine::Reset();
    return 0;
}
