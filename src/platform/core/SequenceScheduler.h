#pragma once

#include <cstdint>

#include "platform/core/Sequence.h"

namespace stage {

class Component;

// Runs every started sequence. Sequences resume in the order they were started: those waiting for
// the end of a fixed step after each fixed step, the others once per frame after Update.
class SequenceScheduler {
public:
    static SequenceHandle Start(Component& owner, Sequence sequence);
    static void Stop(SequenceHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(SequenceHandle handle);

    static void ResumeAfterFixedStep();
    static void ResumeAfterUpdate();
    static size_t RunningCount();
    static void StopEverything();
};

}  // namespace stage
