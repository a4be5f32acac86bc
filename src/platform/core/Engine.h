#pragma once

#include <functional>

namespace stage {

// Where backends and services hook into a frame.
enum class FramePhase {
    BeforeFrame,  // pump input
    Render,       // after LateUpdate
    EndOfFrame,   // after destruction and any scene change
};

// The frame loop. One frame: input; as many fixed steps as the accumulated game time asks
// (FixedUpdate of every active component, then the sequences waiting for the end of a fixed step);
// Update; the sequences waiting for a frame, for seconds or for a condition; LateUpdate; render;
// destroy what was marked; change scene if one was asked for.
class Engine {
public:
    static void RunFrame(float unscaledDeltaTime);

    // Drives frames of a fixed length, as fast as the machine allows, while `keepRunning` says so
    // and nobody asked to quit. Returns the number of frames run.
    static long RunHeadless(float frameTime, const std::function<bool()>& keepRunning);

    // The window went to the background (minimised, hidden or unfocused: true) or came back
    // (false). On a change, every active and enabled component hears OnApplicationPause, in
    // creation order; the backend runs no frames while paused, so game and real time stand still.
    static void SetApplicationPaused(bool paused);
    static bool IsApplicationPaused();

    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    // Destroys every object, stops every sequence and resets the clocks (tests, shutdown).
    static void Reset();
};

}  // namespace stage
