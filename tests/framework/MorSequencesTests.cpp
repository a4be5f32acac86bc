/*
 * Checks the ready-made sequences that call back over time: timed and repeating animation loops,
 * update loops tied to a component, delayed calls and waits in fixed steps. A sequence is started
 * on a component and then advanced by running frames, while the callbacks record what they were
 * given in local variables. The update and animation loops make their first call as soon as they
 * are started, so the expected lists hold one entry from before the first frame.
 */
#include "framework/MorSequences.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorSequences;

class MorSequencesTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so the owner is created in the prepared engine.
        EngineTest::SetUp();
        owner = &stage::Object::Create("owner").AddComponent<stage::Component>();
    }
    stage::Component* owner = nullptr;
};

// The loop passes elapsed time over duration: 0.2 s of 0.5 s is 0.4. Once the time is past the
// duration, a closing call gives exactly 1 in place of 1.2. Landing on the end still counts as
// inside, so 1 comes from the loop and again from the closing call. Returning false ends the
// sequence without that closing call.
TEST_F(MorSequencesTest, AnimationLoopSeesZeroRisingFractionsAndOne) {
    struct Case {
        const char* name;
        float duration;
        float frameTime;
        int stopAfterCalls;  // the loop returns false on this call; 0 never
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"0.5 s at 0.2 s frames", 0.5f, 0.2f, 0, {0.0f, 0.4f, 0.8f, 1.0f}},
        {"landing on the end gives 1 twice", 0.4f, 0.2f, 0, {0.0f, 0.5f, 1.0f, 1.0f}},
        {"0.5 s at 0.3 s frames", 0.5f, 0.3f, 0, {0.0f, 0.6f, 1.0f}},
        {"false stops early", 0.5f, 0.2f, 2, {0.0f, 0.4f}},
        {"false on the first call", 0.5f, 0.2f, 1, {0.0f}},
        {"no duration is over at once", 0.0f, 0.2f, 0, {1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> calls;
        const int stopAfter = c.stopAfterCalls;
        const auto handle = owner->StartSequence(
            MorSequences::PlayAnimationLoop(c.duration, [&, stopAfter](float t) {
                calls.push_back(t);
                // With `stopAfter` at 0 this stays true, as the list holds at least one entry by
                // now.
                return static_cast<int>(calls.size()) != stopAfter;
            }));
        // Ten frames outlast the longest case, so the sequence is over before `calls`, which it
        // holds by reference, goes out of scope.
        RunFrames(10, c.frameTime);
        EXPECT_FALSE(handle.IsRunning());
        ASSERT_EQ(calls.size(), c.expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_FLOAT_EQ(calls[i], c.expected[i]) << "call " << i;
        }
    }
}

// One frame of `step` seconds of game time, past the frame clamp by way of the time scale.
void RunGameStep(float step) {
    constexpr float Frame = 0.25f;
    // For a step of 2.5 the scale is 10, and a frame of 0.25 s then moves game time by 2.5 s.
    stage::Time::SetTimeScale(step / Frame);
    stage::Engine::RunFrame(Frame);
    // Back to normal speed, so that the scale does not leak into frames run later.
    stage::Time::SetTimeScale(1.0f);
}

TEST_F(MorSequencesTest, RepeatingLoopCountsFinishedCycles) {
    struct Case {
        const char* name;
        std::vector<float> steps;  // of game time
        std::vector<std::pair<float, int>> expected;
    };
    // Time beyond a cycle is carried over: three steps of 0.4 s make 1.2 s, seen as 0.2 with one
    // cycle finished. A step of 2.5 s finishes two cycles in a single call. Landing on 1 s gives 0
    // of the next cycle, never 1 of the old one.
    const Case cases[] = {
        {"0.4 s frames of a 1 s cycle",
         {0.4f, 0.4f, 0.4f, 0.4f},
         {{0.0f, 0}, {0.4f, 0}, {0.8f, 0}, {0.2f, 1}, {0.6f, 1}}},
        {"a 2.5 s step after the first frame", {2.5f}, {{0.0f, 0}, {0.5f, 2}}},
        {"landing on the cycle starts the next", {1.0f}, {{0.0f, 0}, {0.0f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts its clock afresh and makes its own runner, since the fixture's owner
        // dates from before the reset.
        stage::Engine::Reset();
        stage::Component& runner = stage::Object::Create().AddComponent<stage::Component>();
        std::vector<std::pair<float, int>> calls;
        runner.StartSequence(MorSequences::PlayAnimationLoopRepeat(1.0f, [&](float t, int n) {
            calls.emplace_back(t, n);
            return true;
        }));
        for (float step : c.steps) {
            RunGameStep(step);
        }
        ASSERT_EQ(calls.size(), c.expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_NEAR(calls[i].first, c.expected[i].first, 1e-6f) << "call " << i;
            EXPECT_EQ(calls[i].second, c.expected[i].second) << "call " << i;
        }
    }
}

TEST_F(MorSequencesTest, RepeatingLoopEndsWhenTheCallbackSaysSo) {
    int calls = 0;
    const auto handle = owner->StartSequence(
        MorSequences::PlayAnimationLoopRepeat(1.0f, [&](float, int) { return ++calls < 3; }));
    // One call comes at the start and two from frames; the remaining three frames must add
    // nothing.
    RunFrames(5, 0.4f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(MorSequencesTest, UpdateLoopRunsFromTheStartUntilItsOwnerIsDisabled) {
    stage::Component& watched = stage::Object::Create("watched").AddComponent<stage::Component>();
    int calls = 0;
    const auto handle = owner->StartSequence(MorSequences::PlayUpdateLoop(watched, [&] {
        ++calls;
        return true;
    }));
    EXPECT_EQ(calls, 1);
    RunFrames(2);
    EXPECT_EQ(calls, 3);
    // Disabling the watched component ends the loop for good, although the sequence runs on
    // `owner`, which stays enabled.
    watched.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(MorSequencesTest, UpdateLoopEndsWhenItsOwnerIsGoneOrTheLoopSaysSo) {
    stage::Component& watched = stage::Object::Create("watched").AddComponent<stage::Component>();
    int gone = 0;
    const auto afterOwner = owner->StartSequence(MorSequences::PlayUpdateLoop(watched, [&] {
        ++gone;
        return true;
    }));
    int stopped = 0;
    const auto afterFalse =
        owner->StartSequence(MorSequences::PlayUpdateLoop(*owner, [&] { return ++stopped < 2; }));
    // Destruction takes effect after the frame's update, so `gone` counts the call at the start
    // and one more.
    stage::Destroy(watched.object());
    RunFrames(3);
    EXPECT_EQ(gone, 2);  // the frame of the destruction still saw it
    EXPECT_EQ(stopped, 2);
    EXPECT_FALSE(afterOwner.IsRunning());
    EXPECT_FALSE(afterFalse.IsRunning());
}

TEST_F(MorSequencesTest, DelayedCallsCountGameOrRealTime) {
    bool game = false;
    bool real = false;
    owner->StartSequence(MorSequences::CallDelayed(0.1f, [&] { game = true; }));
    owner->StartSequence(MorSequences::CallDelayedRealTime(0.1f, [&] { real = true; }));
    // At scale 0 game time stands still while real time goes on, so ten frames finish just the
    // real-time wait.
    stage::Time::SetTimeScale(0.0f);
    RunFrames(10);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    stage::Time::SetTimeScale(1.0f);
    // The game-time wait had not advanced while stopped and needs its full 0.1 s now.
    RunFrames(6);
    EXPECT_TRUE(game);
}

// Notes the fixed step in which each of its FixedUpdates ran.
class FixedStepLog : public stage::Component {
public:
    std::vector<std::string> events;
    void FixedUpdate() override { events.push_back("fixed"); }
};

TEST_F(MorSequencesTest, NextFixedCallComesAfterTheNextFixedStepsUpdates) {
    auto& log = stage::Object::Create("log").AddComponent<FixedStepLog>();
    owner->StartSequence(MorSequences::CallDelayedNextFixed([&] { log.events.push_back("call"); }));
    RunFrames(2);
    // The call falls after the first step's FixedUpdate and before the second one's.
    EXPECT_EQ(log.events, (std::vector<std::string>{"fixed", "call", "fixed"}));
}

TEST_F(MorSequencesTest, WaitFixedWaitsWholeFixedSteps) {
    struct Case {
        float duration;
        uint64_t steps;
    };
    // A duration that ends between two steps is rounded up to the later one: 0.04 s takes two
    // steps and 0.05 s three. Zero and negative durations end without waiting for a step.
    for (const Case c : {Case{0.05f, 3}, Case{0.04f, 2}, Case{0.0f, 0}, Case{-1.0f, 0}}) {
        SCOPED_TRACE(c.duration);
        stage::Engine::Reset();
        stage::Component& runner = stage::Object::Create().AddComponent<stage::Component>();
        const auto handle = runner.StartSequence(MorSequences::WaitFixed(c.duration));
        // Frames run one at a time so the step count is read right after the wait ends; the limit
        // of ten keeps a wait that never ends from hanging the test.
        while (handle.IsRunning() && stage::Time::fixedStepCount() < 10) {
            RunFrames(1);
        }
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(stage::Time::fixedStepCount(), c.steps);
    }
}

}  // namespace
