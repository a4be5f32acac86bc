/*
 * Checks that awaiting a WaitAll holds a sequence back until the sequences added to it have ended.
 * One test records the frame on which the waiter goes on; the other reads the counter directly as
 * sequences of different lengths finish.
 */
#include "framework/WaitAll.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using Morva::WaitAll;

stage::Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
        co_await stage::NextFrame{};
    }
}

// The lengths are taken by value so that the coroutine owns them across its suspension, while
// endedOn is a reference and must outlive the sequence.
stage::Sequence WaitForAll(stage::Component& owner, std::vector<int> lengths, uint64_t& endedOn) {
    WaitAll all(owner);
    for (const int frames : lengths) {
        all.Add(Frames(frames));
    }
    co_await all;
    endedOn = stage::Time::frameCount();
}

class WaitAllTest : public EngineTest {};

TEST_F(WaitAllTest, LastsUntilTheLongestAddedSequenceHasEnded) {
    struct Case {
        const char* name;
        std::vector<int> lengths;  // in frames
        uint64_t endedOn;
    };
    const Case cases[] = {
        {"nothing added does not wait", {}, 0},
        {"sequences that end at once do not wait", {0, 0}, 0},
        // The waiter checks before the longest ends in frame 3, so it goes on in frame 4.
        {"three frames and one", {3, 1}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also starts the frame count again, so endedOn can be compared with the same small
        // numbers in each case.
        stage::Engine::Reset();
        stage::Component& owner = stage::Object::Create().AddComponent<stage::Component>();
        // No case expects 99, so a waiter that never finished shows up as a mismatch.
        uint64_t endedOn = 99;
        owner.StartSequence(WaitForAll(owner, c.lengths, endedOn));
        RunFrames(6);
        EXPECT_EQ(endedOn, c.endedOn);
    }
}

TEST_F(WaitAllTest, CountsARoutineAsSoonAsItIsAdded) {
    stage::Component& owner = stage::Object::Create().AddComponent<stage::Component>();
    WaitAll all(owner);
    // Add returns the WaitAll itself, which allows chaining; the count is 2 before a frame has
    // run, then drops by one as each sequence ends.
    EXPECT_EQ(all.Add(Frames(1)).Add(Frames(2)).counter(), 2);
    RunFrames(1);
    EXPECT_EQ(all.counter(), 1);
    RunFrames(1);
    EXPECT_EQ(all.counter(), 0);
}

}  // namespace
