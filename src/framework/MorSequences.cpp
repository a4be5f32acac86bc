/*
 * Coroutines that wait by frame, by seconds or by fixed step and call back in between. The
 * callbacks are taken by value, so they live in the coroutine's frame across its waits. The loops
 * with a duration add up the engine's time steps themselves, so they end on a whole step.
 */
#include "framework/MorSequences.h"

#include "platform/core/Time.h"

namespace Morva {

stage::Sequence MorSequences::PlayAnimationLoop(float duration, AnimationLoop loop) {
    if (duration <= 0.0f) {
        loop(1.0f);
        co_return;
    }
    float timer = 0.0f;
    if (!loop(0.0f)) {
        co_return;
    }
    while (true) {
        co_await stage::NextFrame{};
        timer += stage::Time::deltaTime();
        // Past the end the last call is always 1, whatever the step; landing exactly on the end
        // gives 1 now and, if the loop goes on, 1 once more in the next frame.
        if (timer > duration) {
            loop(1.0f);
            co_return;
        }
        if (!loop(timer / duration)) {
            co_return;
        }
    }
}

stage::Sequence MorSequences::PlayAnimationLoopRepeat(float duration, AnimationLoopRepeat loop) {
    if (duration <= 0.0f) {
        co_return;
    }
    float timer = 0.0f;
    int counter = 0;
    while (true) {
        // A loop, not an if, because one long frame can finish several cycles: with duration 0.5,
        // a timer of 1.2 leaves 0.2 and calls loop(0.4, 2).
        while (timer >= duration) {
            timer -= duration;
            ++counter;
        }
        if (!loop(timer / duration, counter)) {
            co_return;
        }
        co_await stage::NextFrame{};
        timer += stage::Time::deltaTime();
    }
}

stage::Sequence MorSequences::PlayUpdateLoop(stage::Ref<stage::Component> owner, Loop loop) {
    // A disabled owner ends the sequence for good; enabling it again does not resume it.
    while (owner && owner->enabled() && loop()) {
        co_await stage::NextFrame{};
    }
}

stage::Sequence MorSequences::CallDelayed(float delayRealTime, std::function<void()> func) {
    co_await stage::WaitSeconds{delayRealTime};
    func();
}

stage::Sequence MorSequences::CallDelayedRealTime(float delayRealTime, std::function<void()> func) {
    co_await stage::WaitRealSeconds{delayRealTime};
    func();
}

stage::Sequence MorSequences::CallDelayedNextFixed(std::function<void()> func) {
    co_await stage::WaitFixedEnd{};
    func();
}

stage::Sequence MorSequences::WaitFixed(float duration) {
    float timer = 0.0f;
    // With steps of 0.02, a duration of 0.05 waits three steps; 0 or less waits none.
    while (timer < duration) {
        co_await stage::WaitFixedEnd{};
        timer += stage::Time::fixedDeltaTime();
    }
}

}  // namespace Morva
