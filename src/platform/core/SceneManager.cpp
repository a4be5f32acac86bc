/*
 * Switches scenes by name, either at once or by noting a request that ProcessPendingLoad later
 * carries out through LoadSceneNow. One function-local state holds the active name, the waiting
 * request and the loaded event.
 */
#include "platform/core/SceneManager.h"

#include <optional>

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"

namespace stage {
namespace {

struct SceneState {
    std::string active;
    std::optional<std::string> pending;
    Event<const std::string&> loaded;
};

SceneState& State() {
    static SceneState state;
    return state;
}

}  // namespace

std::string SceneManager::ScenePath(const std::string& name) {
    return JoinPath(JoinPath(Application::AssetsPath(), "scenes"), name + ".json");
}

void SceneManager::LoadScene(const std::string& name) {
    // A second request before processing replaces the first.
    State().pending = name;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    SceneState& state = State();
    // Cleared before loading, so a request made while the new scene loads survives for the next
    // ProcessPendingLoad.
    state.pending.reset();
    if (!Resources::IsSafeName(name)) {
        Log::Error("Refused a scene name that leaves the scenes folder: " + name);
        return false;
    }
    // Read before anything is destroyed: an unreadable file leaves the current scene in place.
    const std::shared_ptr<SceneLoader::SceneFile> file =
        SceneLoader::ReadSceneFile(ScenePath(name));
    if (!file) {
        Log::Error("Could not load the scene '" + name + "'");
        return false;
    }
    World::DestroySceneObjects();
    // Stays set even if the load below fails.
    state.active = name;
    if (!SceneLoader::LoadScene(*file)) {
        return false;
    }
    state.loaded.Invoke(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return State().active;
}

bool SceneManager::HasPendingLoad() {
    return State().pending.has_value();
}

Event<const std::string&>& SceneManager::sceneLoaded() {
    return State().loaded;
}

void SceneManager::ProcessPendingLoad() {
    SceneState& state = State();
    if (!state.pending) {
        return;
    }
    // Copied because LoadSceneNow resets pending, which would leave a reference dangling.
    const std::string name = *state.pending;
    LoadSceneNow(name);
}

// Listeners of the loaded event stay subscribed.
void SceneManager::Reset() {
    SceneState& state = State();
    state.active.clear();
    state.pending.reset();
}

}  // namespace stage
