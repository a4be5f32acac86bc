#include "platform/core/Engine.h"

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace stage {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
};

struct EngineState {
    std::vector<Hook> hooks;
    int nextHookId = 1;
    bool applicationPaused = false;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    const auto hooks = State().hooks;  // a hook may remove itself
    for (const Hook& hook : hooks) {
        if (hook.phase == phase) {
            hook.run();
        }
    }
}

}  // namespace

void Engine::RunFrame(float unscaledDeltaTime) {
    RunHooks(FramePhase::BeforeFrame);
    Time::BeginFrame(unscaledDeltaTime);
    while (Time::NextFixedStepDue()) {
        World::RunStarts();
        Time::BeginFixedStep();
        World::RunFixedUpdate();
        Time::EndFixedStep();
        SequenceScheduler::ResumeAfterFixedStep();
    }
    World::RunStarts();
    World::RunUpdate();
    SequenceScheduler::ResumeAfterUpdate();
    World::RunLateUpdate();
    RunHooks(FramePhase::Render);
    World::ProcessDestroyed();
    SceneManager::ProcessPendingLoad();
    RunHooks(FramePhase::EndOfFrame);
}

long Engine::RunHeadless(float frameTime, const std::function<bool()>& keepRunning) {
    long frames = 0;
    while (!Application::IsQuitting() && keepRunning()) {
        RunFrame(frameTime);
        ++frames;
    }
    return frames;
}

void Engine::SetApplicationPaused(bool paused) {
    EngineState& state = State();
    if (state.applicationPaused == paused) {
        return;
    }
    state.applicationPaused = paused;
    // Refs, as a listener may destroy others at once.
    std::vector<Ref<Component>> listeners;
    for (Component* component : World::FindObjectsOfType<Component>()) {
        listeners.emplace_back(component);
    }
    for (const Ref<Component>& listener : listeners) {
        if (Component* component = listener.Get();
            component != nullptr && component->isActiveAndEnabled()) {
            component->OnApplicationPause(paused);
        }
    }
}

bool Engine::IsApplicationPaused() {
    return State().applicationPaused;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    EngineState& state = State();
    const int id = state.nextHookId++;
    state.hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(State().hooks, [id](const Hook& hook) { return hook.id == id; });
}

void Engine::Reset() {
    World::DestroyAll();
    SequenceScheduler::StopEverything();
    SceneManager::Reset();
    Time::Reset();
    Application::ClearQuit();
    State().applicationPaused = false;
}

}  // namespace stage
