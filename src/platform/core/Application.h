#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace stage {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

// What the game may ask of the application and the device it runs on.
class Application {
public:
    // The folder of the save file, preferences and logs. Defaults to the platform's per-user data
    // folder ($XDG_DATA_HOME/Morva/Skyrope/, else ~/.local/share/Morva/Skyrope/); the command
    // line's --data-dir and the tests set it. The folder is created when set.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // The folder the game's assets are read from: beside the binary after a build, or the
    // installed share folder.
    static const std::string& AssetsPath();
    static void SetAssetsPath(const std::string& path);
    // Finds the assets relative to the running binary (argv[0] as a fallback).
    static void LocateAssets(const char* argv0);

    static std::string_view Version();
    static std::string_view Platform();

    // Two-letter language code of the device ("en", "de", ...), from the environment's locale.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string code);  // overrides the locale (tests, settings)

    // Opens http, https and store links through the backend's opener (never a shell). Returns
    // false, with a warning, for any other scheme or when no opener is installed.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    static void Quit();
    static bool IsQuitting();
    static void ClearQuit();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace stage
