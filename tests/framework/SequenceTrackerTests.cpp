/*
 * Runs sequences of known length through a SequenceTracker and checks when it reports them as
 * executing and when the completion callback fires. Each test starts a Frames sequence on the
 * fixture's owner component, moves the engine on with RunFrames and reads the completions counter
 * that the callback from Count raises. The owner is created after the base SetUp.
 */
#include "framework/SequenceTracker.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using Morva::SequenceTracker;

// Suspends n times; with n = 0 the loop body is skipped, so the sequence ends within its first
// step without waiting for a frame.
stage::Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
        co_await stage::NextFrame{};
    }
}

class SequenceTrackerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = &stage::Object::Create("owner").AddComponent<stage::Component>();
    }
    stage::Component* owner = nullptr;
    int completions = 0;
    // The callback holds a pointer to the fixture, which outlives the trackers local to each test
    // body.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

TEST_F(SequenceTrackerTest, TracksARoutineToItsEndAndCallsBackOnce) {
    SequenceTracker tracker(*owner);
    EXPECT_FALSE(tracker.Executing());
    EXPECT_FALSE(tracker.CalledBefore());
    tracker.Start(Frames(2), Count());
    EXPECT_TRUE(tracker.Executing());
    EXPECT_TRUE(tracker.CalledBefore());
    RunFrames(1);
    EXPECT_TRUE(tracker.Executing());
    RunFrames(1);
    EXPECT_FALSE(tracker.Executing());
    EXPECT_TRUE(tracker.CalledBefore());
    EXPECT_EQ(completions, 1);
    tracker.Stop(true);  // the callback was forgotten at the end
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTrackerTest, StopCallsBackOnlyWhenAskedAndTheRoutineNeverResumes) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        completions = 0;
        SequenceTracker tracker(*owner);
        tracker.Start(Frames(2), Count());
        tracker.Stop(complete);
        EXPECT_FALSE(tracker.Executing());
        // Three frames are more than the two the sequence needs, so one that still ran would reach
        // its end and raise the count.
        RunFrames(3);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(SequenceTrackerTest, ARoutineThatEndsInItsFirstStepDoesNotSeeItsCallback) {
    SequenceTracker tracker(*owner);
    tracker.Start(Frames(0), Count());
    EXPECT_FALSE(tracker.Executing());
    EXPECT_TRUE(tracker.CalledBefore());
    EXPECT_EQ(completions, 0);
    tracker.Stop(true);  // stored after the start, so Stop(true) still finds it
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTrackerTest, DestroyingTheOwnerStopsWithoutCallback) {
    SequenceTracker tracker(*owner);
    tracker.Start(Frames(2), Count());
    stage::Destroy(owner->object());
    RunFrames(3);
    EXPECT_EQ(completions, 0);
}

}  // namespace
