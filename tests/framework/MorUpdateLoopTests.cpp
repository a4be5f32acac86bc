/*
 * Checks a loop that advances the sequences of its members by hand-fed time steps, with no engine
 * frames involved. Members run by order number, and a member is asked for a new sequence when it
 * has none or its last one ended. The test members write to a shared log, adding the number of the
 * current Update, so an expected list shows both the order of events and when they happened.
 */
#include "framework/MorUpdateLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Morva::MorUpdateLoop;

// A member whose sequences are made by a function of the loop; it notes what happens and in
// which Update (counted from 1).
class Member : public MorUpdateLoop::IMember {
public:
    // The log and the counter are held by reference and must outlive the member.
    Member(std::string name, std::vector<std::string>& log, int& update)
        : name_(std::move(name)), log_(log), update_(update) {}

    // Must be set before the loop first updates the member, as calling an empty std::function
    // throws.
    std::function<stage::Sequence(Member&, MorUpdateLoop&)> make;
    void Note(const std::string& what) {
        log_.push_back(name_ + " " + what + " " + std::to_string(update_));
    }

    stage::Sequence Update(MorUpdateLoop& loop) override { return make(*this, loop); }
    std::string ToString() const override { return name_; }

private:
    std::string name_;
    std::vector<std::string>& log_;
    int& update_;
};

stage::Sequence WaitsOnTheLoop(Member& m, MorUpdateLoop& loop, float seconds) {
    m.Note("waits");
    co_await loop.WaitForSeconds(seconds);
    m.Note("resumes");
    // Keeps the sequence alive past its resumption; if it ended there, the loop would ask for a
    // new one and log a second wait in the same Update.
    co_await stage::NextFrame{};
}

stage::Sequence Steps(Member& m, int steps) {
    m.Note("starts");
    for (int i = 0; i < steps; ++i) {
        // With one step the sequence starts in one Update and ends in the next.
        co_await stage::NextFrame{};
    }
    m.Note("ends");
}

stage::Sequence Nests(Member& m) {
    m.Note("parent");
    co_await Steps(m, 1);
    m.Note("parent resumes");
    co_await stage::NextFrame{};
}

class MorUpdateLoopTest : public ::testing::Test {
protected:
    Member& Add(const std::string& name, int order,
                std::function<stage::Sequence(Member&, MorUpdateLoop&)> make) {
        // The loop refers to members by address, so they are held by pointer: the vector may then
        // grow without moving them.
        members.push_back(std::make_unique<Member>(name, log, update));
        members.back()->make = std::move(make);
        loop.Add(*members.back(), order);
        return *members.back();
    }
    void RunUpdates(int count, float deltaTime) {
        for (int i = 0; i < count; ++i) {
            // Counted up before the loop runs, so notes made in the first Update say 1.
            ++update;
            loop.Update(deltaTime);
        }
    }

    std::vector<std::string> log;
    int update = 0;
    std::vector<std::unique_ptr<Member>> members;
    // Declared last and so destroyed first, while the members, the counter and the log still
    // exist.
    MorUpdateLoop loop;
};

TEST_F(MorUpdateLoopTest, WaitForSecondsCountsTheLoopsOwnTime) {
    struct Case {
        float seconds;
        float deltaTime;
        int resumesIn;  // the wait starts in Update 1
    };
    // A wait of zero still holds the member until Update 3, as does 0.04 s, which is less than one
    // step. 0.1 s, two steps long, resumes in Update 5.
    for (const Case c : {Case{0.0f, 0.05f, 3}, Case{0.1f, 0.05f, 5}, Case{0.04f, 0.05f, 3}}) {
        SCOPED_TRACE(c.seconds);
        log.clear();
        update = 0;
        MorUpdateLoop own;
        Member m("m", log, update);
        const float seconds = c.seconds;
        m.make = [seconds](Member& self, MorUpdateLoop& l) {
            return WaitsOnTheLoop(self, l, seconds);
        };
        own.Add(m, 0);
        for (int i = 0; i < 6; ++i) {
            ++update;
            own.Update(c.deltaTime);
        }
        // Stops the test here if there are too few notes, before the entries are read by position.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], "m waits 1");
        EXPECT_EQ(log[1], "m resumes " + std::to_string(c.resumesIn));
    }
}

TEST_F(MorUpdateLoopTest, MembersRunByOrderAndEqualOrdersByArrival) {
    auto steps = [](Member& m, MorUpdateLoop&) { return Steps(m, 5); };
    // Added in an order that differs from the running order; the two zeros keep the order in which
    // they came.
    Add("late", 2, steps);
    Add("first", -1, steps);
    Add("middle", 0, steps);
    Add("middle again", 0, steps);
    EXPECT_EQ(loop.DebugOrder(), "first\nmiddle\nmiddle again\nlate\n");
    // Five steps outlast this one Update, so the log holds nothing but starts.
    RunUpdates(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first starts 1", "middle starts 1",
                                             "middle again starts 1", "late starts 1"}));
}

TEST_F(MorUpdateLoopTest, NestedSequenceRunsFirstAndItsParentResumesInTheSameUpdate) {
    Add("m", 0, [](Member& m, MorUpdateLoop&) { return Nests(m); });
    RunUpdates(4, 0.1f);
    // The child begins one Update after the parent awaits it. It ends in Update 3, where the
    // parent goes on without losing an Update. The parent ends in Update 4 and is started again at
    // once.
    EXPECT_EQ(log, (std::vector<std::string>{"m parent 1", "m starts 2", "m ends 3",
                                             "m parent resumes 3", "m parent 4"}));
}

TEST_F(MorUpdateLoopTest, AMemberWhoseSequenceEndsIsAskedForANewOneAtOnce) {
    Add("m", 0, [](Member& m, MorUpdateLoop&) { return Steps(m, 1); });
    RunUpdates(3, 0.1f);
    // The end and the next start share Update 2, so a member does not sit idle between two
    // sequences.
    EXPECT_EQ(log, (std::vector<std::string>{"m starts 1", "m ends 2", "m starts 2", "m ends 3",
                                             "m starts 3"}));
}

TEST_F(MorUpdateLoopTest, DeltaTimeIsTheCurrentUpdatesStep) {
    loop.Update(0.25f);
    // The step can still be read after Update has returned.
    EXPECT_FLOAT_EQ(loop.DeltaTime(), 0.25f);
}

}  // namespace
