#pragma once

#include <cstdint>

namespace stage {

// The frame clock and the fixed-step clock. Game time slows and stops with the time scale; real
// time does not. Inside a fixed step, deltaTime() and time() read the fixed step's values.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble();
    static float unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup() { return unscaledTime(); }
    // The frame's game time, also inside a fixed step (what game-time waits count against).
    static double frameTimeAsDouble();

    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime() { return static_cast<float>(fixedTimeAsDouble()); }
    static double fixedTimeAsDouble();
    static bool inFixedTimeStep();
    // Fixed steps completed since start.
    static uint64_t fixedStepCount();

    static float timeScale();
    static void SetTimeScale(float scale);
    // A frame step is clamped to this before scaling, so a stall does not run a burst of steps.
    static float maximumDeltaTime();

    static uint64_t frameCount();

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float unscaledStep);
    static bool NextFixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace stage
