#pragma once

#include <string>

#include "platform/core/Event.h"

namespace stage {

// Replaces the current scene by name (assets/scenes/<name>.json). Objects marked to survive scene
// loads stay. A load asked for during a frame happens at the end of that frame.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    // Loads at once; false (with a logged error) when the scene cannot be loaded, in which case
    // the world holds no scene objects.
    static bool LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool HasPendingLoad();
    static std::string ScenePath(const std::string& name);

    // Raised after a scene's objects are made and awake, with the scene's name.
    static Event<const std::string&>& sceneLoaded();

    static void ProcessPendingLoad();
    static void Reset();
};

}  // namespace stage
