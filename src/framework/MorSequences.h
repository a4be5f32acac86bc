#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace Morva {

// Ready-made timed sequences. Each returns a sequence for the caller to start on an owner of its
// choice (owner.StartSequence(...)); it stops with that owner.
class MorSequences {
public:
    // Called once per frame with the elapsed fraction of the duration; false stops early.
    using AnimationLoop = std::function<bool(float normalizedTime)>;
    // Called once per frame with the fraction of the current cycle and the finished cycles.
    using AnimationLoopRepeat = std::function<bool(float normalizedTime, int loopCounter)>;
    // Called once per frame; false stops.
    using Loop = std::function<bool()>;

    // loop(0) at once, then rising fractions of `duration` in game time, then a last loop(1). A
    // duration of 0 or less is over at once: a single loop(1).
    static stage::Sequence PlayAnimationLoop(float duration, AnimationLoop loop);
    // loop(fraction of the cycle, finished cycles) every frame, starting at once, while it returns
    // true. A duration of 0 or less has no cycles and ends at once without a call.
    static stage::Sequence PlayAnimationLoopRepeat(float duration, AnimationLoopRepeat loop);
    // loop() every frame, starting at once, while `owner` lives and is enabled and loop() says so.
    static stage::Sequence PlayUpdateLoop(stage::Ref<stage::Component> owner, Loop loop);

    // Game time, despite the name: the delay slows and stops with the time scale.
    static stage::Sequence CallDelayed(float delayRealTime, std::function<void()> func);
    static stage::Sequence CallDelayedRealTime(float delayRealTime, std::function<void()> func);
    // Calls `func` at the end of the next fixed step.
    static stage::Sequence CallDelayedNextFixed(std::function<void()> func);
    // Whole fixed steps until at least `duration` seconds of fixed time have passed.
    static stage::Sequence WaitFixed(float duration);
};

}  // namespace Morva
