/*
 * Checks when hooks added or removed from inside a running hook take effect, by recording the
 * order of calls over three frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "support/EngineTest.h"

namespace {

class EngineHookTest : public EngineTest {
protected:
    // Hooks are registered through static Engine calls and write to this fixture's `calls`, so
    // they must go before the fixture does. An id that a test already removed is removed here once
    // more.
    void TearDown() override {
        for (int id : added) {
            stage::Engine::RemoveHook(id);
        }
        EngineTest::TearDown();
    }
    int Add(stage::FramePhase phase, std::function<void()> hook) {
        added.push_back(stage::Engine::AddHook(phase, std::move(hook)));
        return added.back();
    }
    std::vector<int> added;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(EngineHookTest, HooksChangedDuringAPassTakeEffectFromTheNextOne) {
    int self = 0;
    int removedByFirst = 0;
    // `self` is captured by reference, since its id is known only after Add returns. The hook
    // removes itself, so it adds one "added" hook in total, not one per frame.
    self = Add(stage::FramePhase::Render, [&] {
        calls.push_back("once");
        stage::Engine::RemoveHook(self);
        stage::Engine::RemoveHook(removedByFirst);
        Add(stage::FramePhase::Render, [&] { calls.push_back("added"); });
    });
    removedByFirst = Add(stage::FramePhase::Render, [&] { calls.push_back("removed"); });
    Add(stage::FramePhase::EndOfFrame, [&] { calls.push_back("end"); });
    RunFrames(1);
    // Removed during the pass, the second hook still runs in it; the added one waits.
    EXPECT_EQ(calls, (Calls{"once", "removed", "end"}));
    calls.clear();
    RunFrames(2);
    EXPECT_EQ(calls, (Calls{"added", "end", "added", "end"}));
}

}  // namespace
