// The preferences file, read at start and written back, as a player's disk may hold it.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "FuzzTarget.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::Log::SetQuiet(true);
    std::string folder = (std::filesystem::temp_directory_path() / "skyrope-fuzz-XXXXXX").string();
    // mkdtemp writes the real name over the trailing XXXXXX, so the string must be writable, and
    // from here on it holds the folder's path.
    if (::mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    stage::Application::SetPersistentDataPath(folder);
    stage::SetAtomicWritesFlushToDisk(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path =
        stage::JoinPath(stage::Application::PersistentDataPath(), "prefs.json");
    stage::WriteFileAtomically(path, InputText(data, size));
    // Has to follow the write, or the getters could answer with values from the input before.
    stage::PlayerPrefs::Reload();
    const int music = stage::PlayerPrefs::GetInt("music", 1);
    (void)stage::PlayerPrefs::GetString("language", "en");
    (void)stage::PlayerPrefs::GetFloat("volume", 1.0f);
    // The new value differs from the one read in every case: 0 becomes 1, 1 becomes 0, and a stray
    // 7 becomes 0.
    stage::PlayerPrefs::SetInt("music", music == 0 ? 1 : 0);
    stage::PlayerPrefs::Save();
    return 0;
}
