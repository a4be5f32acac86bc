/*
 * Holds the application-wide settings in one static state object that the static methods read and
 * change. Most of it is plain stored values, but the data folder is chosen and created on first
 * use, the assets folder is searched for relative to the binary, and the language falls back to
 * the environment. Links pass a scheme check before they reach the installed opener.
 */
#include "platform/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    std::string dataPath;
    std::string assetsPath;
    std::optional<std::string> language;
    std::function<bool(const std::string&)> urlOpener;
    bool quitting = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int sleepTimeout = -2;  // the system's setting
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// An environment variable that is set but empty counts as unset. The temporary folder is the last
// resort when neither variable helps.
std::string DefaultDataPath() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return (base / "Morva" / "Skyrope").string();
}

// A failure is logged rather than thrown, and the caller's path stays in place. A folder that
// already exists is no error.
void CreateFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        Log::Error("Could not create the data folder " + path + ": " + error.message());
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

const std::string& Application::PersistentDataPath() {
    ApplicationState& state = State();
    // The default is worked out on the first read, so setting a path before then avoids creating
    // the default folder at all.
    if (state.dataPath.empty()) {
        state.dataPath = DefaultDataPath();
        CreateFolder(state.dataPath);
    }
    return state.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    State().dataPath = path;
    CreateFolder(path);
}

const std::string& Application::AssetsPath() {
    return State().assetsPath;
}

void Application::SetAssetsPath(const std::string& path) {
    State().assetsPath = path;
}

// Prefers the running binary's real location and uses argv0 only if that link cannot be read. The
// first existing candidate wins, and its ".." is resolved, so /usr/bin/../share becomes
// /usr/share. When neither exists, the path beside the binary is set anyway, so that later load
// errors name a definite place.
void Application::LocateAssets(const char* argv0) {
    std::error_code error;
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error && argv0 != nullptr) {
        binary = fs::absolute(argv0, error);
    }
    const fs::path folder = binary.parent_path();
    for (const fs::path& candidate :
         {folder / "assets", folder / ".." / "share" / "skyrope" / "assets"}) {
        if (fs::is_directory(candidate, error)) {
            SetAssetsPath(fs::weakly_canonical(candidate, error).string());
            return;
        }
    }
    Log::Error("Could not find the game's assets beside " + folder.string());
    SetAssetsPath((folder / "assets").string());
}

std::string_view Application::Version() {
    return SKYROPE_VERSION;
}

std::string_view Application::Platform() {
    return "Linux";
}

// An override wins; otherwise the first variable with at least two characters decides, so
// "de_DE.UTF-8" gives "de". A value such as "C.UTF-8" or "POSIX" names no language and ends the
// search with "en", without trying the variables after it.
std::string Application::SystemLanguage() {
    ApplicationState& state = State();
    if (state.language) {
        return *state.language;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || std::string_view(value).size() < 2) {
            continue;
        }
        const std::string_view locale(value);
        if (locale == "C" || StartsWith(locale, "C.") || locale == "POSIX") {
            break;
        }
        return std::string(locale.substr(0, 2));
    }
    return "en";
}

void Application::SetSystemLanguage(std::string code) {
    State().language = std::move(code);
}

bool Application::IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://", "itms-apps://"}) {
        if (StartsWith(url, scheme) && url.size() > scheme.size()) {
            return true;
        }
    }
    return false;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open a link that is not a web or store page: " + std::string(url));
        return false;
    }
    ApplicationState& state = State();
    if (!state.urlOpener) {
        Log::Info("No browser here; link not opened: " + std::string(url));
        return false;
    }
    return state.urlOpener(std::string(url));
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

// Only raises a flag and returns; the process runs on until a caller of IsQuitting acts on it.
void Application::Quit() {
    State().quitting = true;
}
bool Application::IsQuitting() {
    return State().quitting;
}
void Application::ClearQuit() {
    State().quitting = false;
}

// Returns the last value set, or the local network default; the network itself is not probed.
NetworkReachability Application::InternetReachability() {
    return State().reachability;
}

void Application::SetInternetReachability(NetworkReachability reachability) {
    State().reachability = reachability;
}

int Application::SleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

}  // namespace stage
