/*
 * Runs each frame as a fixed sequence of calls to the clock, the world, the sequence scheduler and
 * the scene manager, with hooks run at three points in it. The hooks, the count of running passes
 * and the paused flag sit in one state shared by the static methods. Hooks are walked in place, so
 * one removed during a pass is only marked then and erased when the outermost pass ends.
 */
#include "platform/core/Engine.h"

#include <list>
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
    bool removed = false;  // taken out during a pass: leaves the list once the pass is over
};

struct EngineState {
    std::list<Hook> hooks;  // in id order; a list, so that hooks added during a pass stay put
    int nextHookId = 1;
    int runningPasses = 0;
    bool applicationPaused = false;
};

// Built on first use, so a hook can be added even while other globals are still being initialised.
EngineState& State() {
    static EngineState state;
    return state;
}

// Hooks added during the pass wait for the next one; a hook removed during the pass (it may
// remove itself) still runs in it.
void RunHooks(FramePhase phase) {
    EngineState& state = State();
    // Ids only grow and the list is in id order, so the first id from here on ends the pass: if
    // the next id is 4, a hook added meanwhile gets 4 and is not reached.
    const int firstAdded = state.nextHookId;
    ++state.runningPasses;
    for (const Hook& hook : state.hooks) {
        if (hook.id >= firstAdded) {
            break;
        }
        if (hook.phase == phase) {
            hook.run();
        }
    }
    // A hook may itself cause another pass, so only the outermost one erases; an inner one could
    // free the hook an outer loop stands on.
    if (--state.runningPasses == 0) {
        state.hooks.remove_if([](const Hook& hook) { return hook.removed; });
    }
}

}  // namespace

void Engine::RunFrame(float unscaledDeltaTime) {
    RunHooks(FramePhase::BeforeFrame);
    Time::BeginFrame(unscaledDeltaTime);
    while (Time::NextFixedStepDue()) {
        // Runs before each fixed step and again before Update, as a step may add components and a
        // frame may have no step due.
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
    // A quit asked for during a frame lets that frame finish and be counted; `keepRunning` is then
    // not asked again.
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
    // Set before anyone is told, so a listener that calls IsApplicationPaused gets the new value.
    state.applicationPaused = paused;
    // Refs, as a listener may destroy others at once.
    std::vector<Ref<Component>> listeners;
    for (Component* component : World::FindObjectsOfType<Component>()) {
        listeners.emplace_back(component);
    }
    for (const Ref<Component>& listener : listeners) {
        // Checked at each listener's turn, since an earlier one may have destroyed or disabled it.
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
    state.hooks.push_back({id, phase, std::move(hook), false});
    return id;
}

void Engine::RemoveHook(int id) {
    EngineState& state = State();
    if (state.runningPasses == 0) {
        state.hooks.remove_if([id](const Hook& hook) { return hook.id == id; });
        return;
    }
    // Marked only: erasing here could destroy the function that is running now. An unknown id
    // changes nothing.
    for (Hook& hook : state.hooks) {
        if (hook.id == id) {
            hook.removed = true;
        }
    }
}

// Hooks stay registered and ids go on counting. The paused flag is cleared without calling
// OnApplicationPause.
void Engine::Reset() {
    World::DestroyAll();
    SequenceScheduler::StopEverything();
    SceneManager::Reset();
    Time::Reset();
    Application::ClearQuit();
    State().applicationPaused = false;
}

}  // namespace stage
