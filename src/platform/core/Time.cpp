/*
 * Holds one clock record for the whole program, which the getters read and the frame and
 * fixed-step calls advance. BeginFrame adds a step to game time; fixed steps, each a
 * BeginFixedStep and EndFixedStep pair, then catch up while NextFixedStepDue holds. Between the
 * two calls of a pair, deltaTime and timeAsDouble give the fixed step's values.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace stage {
namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::deltaTime() {
    const Clock& c = State();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::timeAsDouble() {
    const Clock& c = State();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
double Time::frameTimeAsDouble() {
    return State().time;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A step of zero would leave NextFixedStepDue true forever, so such values are ignored.
    if (seconds > 0.0f) {
        State().fixedDeltaTime = seconds;
    }
}
double Time::fixedTimeAsDouble() {
    return State().fixedTime;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}
uint64_t Time::fixedStepCount() {
    return State().fixedStepCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() {
    return 0.3333333f;
}
uint64_t Time::frameCount() {
    return State().frameCount;
}

void Time::Reset() {
    const float fixedDeltaTime = State().fixedDeltaTime;
    // The time scale returns to 1; only the fixed step length survives.
    State() = Clock{};
    State().fixedDeltaTime = fixedDeltaTime;
}

void Time::BeginFrame(float unscaledStep) {
    Clock& c = State();
    ++c.frameCount;
    c.unscaledDeltaTime = unscaledStep;
    c.unscaledTime += unscaledStep;
    // A 2 s stall at scale 0.5 adds 2 to real time but about 0.167 to game time.
    c.deltaTime = std::min(unscaledStep, maximumDeltaTime()) * c.timeScale;
    c.time += c.deltaTime;
}

// Fixed steps catch up with game time: a step runs while its end does not pass the frame's time.
bool Time::NextFixedStepDue() {
    const Clock& c = State();
    // With steps of 0.02 and game time at 0.05, steps end at 0.02 and 0.04; the remaining 0.01
    // waits for a later frame.
    return c.fixedTime + c.fixedDeltaTime <= c.time;
}

void Time::BeginFixedStep() {
    Clock& c = State();
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
}

void Time::EndFixedStep() {
    Clock& c = State();
    c.inFixedStep = false;
    ++c.fixedStepCount;
}

}  // namespace stage
