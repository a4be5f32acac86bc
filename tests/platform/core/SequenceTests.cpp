/*
 * Drives coroutine sequences frame by frame and checks when they resume, in what order, and when
 * they stop and are freed. Small sequences write frame numbers or letters into a record owned by
 * the test. The test then starts them on a component, advances the engine with RunFrames and
 * compares the record. StartSequence runs a sequence up to its first wait before it returns, so
 * marks made there carry frame 0. Most records are passed by reference and must outlive the
 * sequences that write to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "support/EngineTest.h"

namespace {

// Records the frame on which each step of a sequence ran.
struct Trace {
    std::vector<uint64_t> frames;
    void Mark() { frames.push_back(stage::Time::frameCount()); }
};

// The first mark shows when the sequence started and the second when the wait let it go on. The
// wait comes as a function, so its sequence is created inside this one and not by the test.
stage::Sequence WaitThenMark(Trace& trace, std::function<stage::Sequence()> wait) {
    trace.Mark();
    co_await wait();
    trace.Mark();
}

stage::Sequence Seconds(float s) {
    co_await stage::WaitSeconds{s};
}
stage::Sequence RealSeconds(float s) {
    co_await stage::WaitRealSeconds{s};
}
stage::Sequence Frames(int n) {
    for (int i = 0; i < n; ++i) {
        co_await stage::NextFrame{};
    }
}
// Counts in whole fixed steps, so the wait is rounded up: for 0.05 s at 0.02 s a step the timer
// reads 0.02, 0.04 and 0.06, and the loop ends after the third step.
stage::Sequence FixedSteps(float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        co_await stage::WaitFixedEnd{};
        timer += stage::Time::fixedDeltaTime();
    }
}

class SequenceTest : public EngineTest {
protected:
    // Creates the owner on first use and then returns the same one. A test that resets the engine
    // must also clear owner_, or this would return a component from before the reset.
    stage::Component& Owner() {
        if (owner_ == nullptr) {
            owner_ = &stage::Object::Create("owner").AddComponent<stage::Component>();
        }
        return *owner_;
    }
    stage::Component* owner_ = nullptr;
};

struct WaitCase {
    const char* name;
    std::function<stage::Sequence()> wait;
    float frameTime;
    uint64_t resumedOnFrame;  // frames counted from 1; the sequence starts before frame 1
};

TEST_F(SequenceTest, EachWaitResumesOnItsFrame) {
    // A timed wait ends on the first frame whose accumulated time reaches the duration. At 0.2 s a
    // frame, 0.5 s is passed at 0.6 on frame 3, while 0.4 s is met exactly on frame 2.
    const WaitCase cases[] = {
        {"next frame", [] { return Frames(1); }, 0.2f, 1},
        {"three frames", [] { return Frames(3); }, 0.2f, 3},
        {"0.5 s at 0.2 s frames", [] { return Seconds(0.5f); }, 0.2f, 3},
        {"0.4 s at 0.2 s frames lands on the boundary", [] { return Seconds(0.4f); }, 0.2f, 2},
        {"zero seconds still waits a frame", [] { return Seconds(0.0f); }, 0.2f, 1},
        {"real seconds", [] { return RealSeconds(0.05f); }, 0.02f, 3},
        {"0.05 s of fixed steps at 0.02 s", [] { return FixedSteps(0.05f); }, 0.02f, 3},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects its first mark on frame 0, so the frame count has to start again.
        stage::Engine::Reset();
        owner_ = nullptr;
        Trace trace;
        Owner().StartSequence(WaitThenMark(trace, c.wait));
        // Ten frames is a limit, so a wait that does not resume fails the size check below instead
        // of looping forever. Stopping at the second mark saves the remaining frames.
        for (int frame = 0; frame < 10 && trace.frames.size() < 2; ++frame) {
            RunFrames(1, c.frameTime);
        }
        // An assertion, not an expectation, because the lines below index the second mark.
        ASSERT_EQ(trace.frames.size(), 2u);
        EXPECT_EQ(trace.frames[0], 0u);
        EXPECT_EQ(trace.frames[1], c.resumedOnFrame);
    }
}

TEST_F(SequenceTest, GameTimeWaitsStopWithTheTimeScaleAndRealTimeWaitsDoNot) {
    Trace game;
    Trace real;
    Owner().StartSequence(WaitThenMark(game, [] { return Seconds(0.1f); }));
    Owner().StartSequence(WaitThenMark(real, [] { return RealSeconds(0.1f); }));
    stage::Time::SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_EQ(game.frames.size(), 1u);
    EXPECT_EQ(real.frames.size(), 2u);
    // The time scale is static state, so it is put back to normal for whatever runs next.
    stage::Time::SetTimeScale(1.0f);
}

stage::Sequence Conditional(Trace& trace, const bool& flag) {
    // The condition captures the flag by reference, so a change the test makes between frames is
    // seen at the next check. The flag must outlive the sequence.
    co_await stage::WaitUntil{[&flag] { return flag; }};
    trace.Mark();
}

TEST_F(SequenceTest, ConditionHoldingAtOnceDoesNotWait) {
    Trace trace;
    bool flag = true;
    Owner().StartSequence(Conditional(trace, flag));
    EXPECT_EQ(trace.frames, std::vector<uint64_t>{0});
}

TEST_F(SequenceTest, ConditionIsCheckedEveryFrame) {
    Trace trace;
    bool flag = false;
    Owner().StartSequence(Conditional(trace, flag));
    RunFrames(2);
    flag = true;
    RunFrames(1);
    // Frames 1 and 2 find the flag false. It is set between frames, so frame 3 is the first to see
    // it.
    EXPECT_EQ(trace.frames, std::vector<uint64_t>{3});
}

stage::Sequence Child(Trace& trace) {
    trace.Mark();
    co_await stage::NextFrame{};
    trace.Mark();
}

stage::Sequence Parent(Trace& trace) {
    co_await Child(trace);
    trace.Mark();  // in the same frame as the child's end
    co_await stage::NextFrame{};
    trace.Mark();
}

TEST_F(SequenceTest, ANestedSequenceRunsToItsEndFirst) {
    Trace trace;
    const stage::SequenceHandle handle = Owner().StartSequence(Parent(trace));
    EXPECT_TRUE(handle.IsRunning());
    RunFrames(3);
    // The child marks 0 and 1, the parent goes on within frame 1, and its own wait ends on frame
    // 2. The third frame finds nothing left to run.
    EXPECT_EQ(trace.frames, (std::vector<uint64_t>{0, 1, 1, 2}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceTest, AStoppedSequenceNeverResumes) {
    struct Case {
        const char* name;
        std::function<void(stage::Component&, stage::SequenceHandle)> stop;
    };
    const Case cases[] = {
        {"stop by handle", [](stage::Component& c, stage::SequenceHandle h) { c.StopSequence(h); }},
        {"stop all", [](stage::Component& c, stage::SequenceHandle) { c.StopAllSequences(); }},
        {"owner deactivated",
         [](stage::Component& c, stage::SequenceHandle) { c.object().SetActive(false); }},
        {"owner destroyed",
         [](stage::Component& c, stage::SequenceHandle) { stage::Destroy(c.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage::Engine::Reset();
        owner_ = nullptr;
        Trace trace;
        const auto handle = Owner().StartSequence(Parent(trace));
        // At this point the parent is suspended on its child and the child on its first wait, so
        // stopping has to end the nested sequence as well as the outer one.
        c.stop(Owner(), handle);
        // Activating the owner again shows that deactivation ended the sequence and did not merely
        // pause it.
        if (std::string(c.name) == "owner deactivated") {
            Owner().object().SetActive(true);
        }
        // Left alone, the parent would finish on frame 2, so four frames would reveal a late
        // resumption.
        RunFrames(4);
        EXPECT_EQ(trace.frames, std::vector<uint64_t>{0});
        EXPECT_FALSE(handle.IsRunning());
    }
}

stage::Sequence StopsItself(Trace& trace, stage::Component& owner) {
    trace.Mark();
    // The body is still running here, so stopping cannot cut it off at once. It carries on to the
    // next co_await and is not resumed from there.
    owner.StopAllSequences();
    co_await stage::NextFrame{};
    trace.Mark();
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
    Trace trace;
    Owner().StartSequence(StopsItself(trace, Owner()));
    RunFrames(2);
    EXPECT_EQ(trace.frames, std::vector<uint64_t>{0});
}

// The pointer is taken by value, so a copy lives in the coroutine's frame. Its use count then
// tells whether that frame still exists.
stage::Sequence HoldsForAFrame(std::shared_ptr<int> held) {
    ++*held;
    co_await stage::NextFrame{};
}

stage::Sequence HoldsAndStopsItself(std::shared_ptr<int> held, stage::Component& owner) {
    ++*held;
    co_await stage::NextFrame{};
    owner.StopAllSequences();
    co_await stage::NextFrame{};
}

// A sequence's frame, with what its parameters hold, is freed in the pass in which it ends or
// stops itself, not at some later pass.
TEST_F(SequenceTest, ASequenceIsFreedInThePassInWhichItEnds) {
    for (const bool stopsItself : {false, true}) {
        SCOPED_TRACE(stopsItself ? "stops itself" : "ends");
        const auto held = std::make_shared<int>(0);
        Owner().StartSequence(stopsItself ? HoldsAndStopsItself(held, Owner())
                                          : HoldsForAFrame(held));
        // One reference belongs to the test and one to the suspended sequence. After one frame
        // only the test's may remain.
        EXPECT_EQ(held.use_count(), 2);
        RunFrames(1);
        EXPECT_EQ(held.use_count(), 1);
    }
}

stage::Sequence Stepper(std::vector<std::string>& log) {
    log.push_back("a");
    co_await stage::NextFrame{};
    log.push_back("b");
    co_await Frames(2);
    log.push_back("c");
}

TEST_F(SequenceTest, HandDrivenStepsSeeNestedSequences) {
    std::vector<std::string> log;
    stage::Sequence sequence = Stepper(log);
    // Creating the sequence runs none of it. MoveNext runs it to its next wait and returns true,
    // or returns false once it has ended.
    EXPECT_TRUE(sequence.MoveNext());
    EXPECT_EQ(sequence.NestedSequence(), nullptr);
    EXPECT_TRUE(sequence.MoveNext());
    // The second step stops at Frames(2), which is handed out without having been started. Whoever
    // steps by hand must run it to its end before moving the outer sequence on: two waits give
    // true twice, then false.
    stage::Sequence* nested = sequence.NestedSequence();
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->MoveNext());
    EXPECT_TRUE(nested->MoveNext());
    EXPECT_FALSE(nested->MoveNext());
    EXPECT_FALSE(sequence.MoveNext());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// Shared by the sequences below and kept for the life of the program, so a test clears it before
// use.
std::vector<std::string> stepLog;

stage::Sequence LogEachFrame(const char* name) {
    for (;;) {
        stepLog.emplace_back(name);
        co_await stage::NextFrame{};
    }
}

// On its second step, stops `victim` and starts "d".
stage::Sequence StopOneStartOne(stage::Component* owner, const stage::SequenceHandle* victim) {
    stepLog.emplace_back("a");
    co_await stage::NextFrame{};
    stepLog.emplace_back("a");
    owner->StopSequence(*victim);
    owner->StartSequence(LogEachFrame("d"));
    for (;;) {
        co_await stage::NextFrame{};
        stepLog.emplace_back("a");
    }
}

TEST_F(SequenceTest, AFrameResumesInStartOrderPastSequencesStoppedAndStartedOnTheWay) {
    stepLog.clear();
    const stage::SequenceHandle b = Owner().StartSequence(LogEachFrame("b"));
    Owner().StartSequence(StopOneStartOne(&Owner(), &b));
    Owner().StartSequence(LogEachFrame("c"));
    EXPECT_EQ(stepLog, (std::vector<std::string>{"b", "a", "c"}));
    stepLog.clear();
    // "a" stops "b", which already had its turn, and starts "d", which ran its first step at
    // once and waits for the next frame; "c" still gets its turn.
    RunFrames(1);
    EXPECT_EQ(stepLog, (std::vector<std::string>{"b", "a", "d", "c"}));
    stepLog.clear();
    RunFrames(1);
    // "b" is gone, and "d" now takes its turn last because it was started last.
    EXPECT_EQ(stepLog, (std::vector<std::string>{"a", "c", "d"}));
}

}  // namespace
