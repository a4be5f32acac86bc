// The level list and the data assets it names, read through the data-asset loader as a damaged
// install or a download may hold them.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "FuzzTarget.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "progression/LevelListData.h"
#include "progression/ProgressionTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::Log::SetQuiet(true);
    std::string folder = (std::filesystem::temp_directory_path() / "skyrope-fuzz-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(folder) / "resources" / "levels");
    stage::Application::SetAssetsPath(folder);
    stage::SetAtomicWritesFlushToDisk(false);
    RegisterProgressionTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stage::WriteFileAtomically(stage::Resources::PathOf("levels/LevelList.json"),
                               InputText(data, size));
    stage::Resources::ClearCache();
    if (const auto list = stage::Resources::LoadAsset<LevelListData>("levels/LevelList")) {
        (void)list->Levels().size();
    }
    return 0;
}
