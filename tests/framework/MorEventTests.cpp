/*
 * Exercises typed events from registration to firing. Listeners append to one shared list of
 * calls, so most tests compare that list to prove who ran and in what order. Plain listeners run
 * inside Fire, while sequence listeners run on over later frames, which the tests advance by hand.
 * The last tests cover waiting for an event and the container object on which the events live.
 */
#include "framework/MorEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/FixtureAssets.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorDelegate;
using Morva::MorEventContainer;

// Each event is a type of its own, so Ping and Scored keep separate listeners.
class Ping : public Morva::MorEvent<Ping> {};
class Scored : public Morva::MorEvent<Scored, int> {};

// Listeners that note their calls.
struct Listener {
    std::string name;
    // Points at the fixture's list, which all listeners share so that their relative order is
    // visible.
    std::vector<std::string>* calls;
    void Heard() { calls->push_back(name); }
    void HeardOnceOnly() {
        calls->push_back(name);
        // The delegate built here is a new one; it finds the registered one because delegates
        // compare by target and function.
        Ping::Unregister({*this, &Listener::HeardOnceOnly});
    }
    void HeardScore(int score) { calls->push_back(name + std::to_string(score)); }
    // Notes its start and its end, so overlapping runs can be told from consecutive ones.
    stage::Sequence Takes(float seconds) {
        calls->push_back(name);
        co_await stage::WaitSeconds{seconds};
        calls->push_back(name + " done");
    }
    stage::Sequence TakesOneSecond() { return Takes(1.0f); }
    stage::Sequence TakesTwoSeconds() { return Takes(2.0f); }
};

class MorEventTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    Listener a{"A", &calls};
    Listener b{"B", &calls};
    Listener c{"C", &calls};
};

TEST_F(MorEventTest, DelegatesAreEqualForTheSameFunctionOnTheSameTarget) {
    const MorDelegate<void()> heard{a, &Listener::Heard};
    EXPECT_TRUE(heard == (MorDelegate<void()>{a, &Listener::Heard}));
    EXPECT_FALSE(heard == (MorDelegate<void()>{b, &Listener::Heard}));
    // Same target but another function, so not equal; the line above varies the target instead.
    EXPECT_FALSE(heard == (MorDelegate<void()>{a, &Listener::HeardOnceOnly}));
    EXPECT_FALSE(heard == MorDelegate<void()>{[] {}});
}

TEST_F(MorEventTest, ListenersRunByAscendingOrderAndEqualOrdersOldestFirst) {
    // A and B share order 1 and keep their order of registration, while C comes last but runs
    // first with order 0.
    Ping::Register({a, &Listener::Heard}, 1);
    Ping::Register({b, &Listener::Heard}, 1);
    Ping::Register({c, &Listener::Heard}, 0);
    Ping::Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(MorEventTest, AListenerMayUnregisterItselfWhileCalled) {
    Ping::Register({a, &Listener::Heard}, 0);
    Ping::Register({b, &Listener::HeardOnceOnly}, 0);
    Ping::Register({c, &Listener::Heard}, 0);
    Ping::Fire();
    Ping::Fire();
    // C still runs in the first firing although B was removed just before it; the second firing
    // skips B.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "A", "C"}));
}

TEST_F(MorEventTest, UnregisterRemovesTheFirstEqualListenerOnly) {
    Ping::Register({a, &Listener::Heard}, 0);
    Ping::Register({a, &Listener::Heard}, 0);
    // Two equal registrations are two entries, so one removal must leave one call.
    Ping::Unregister({a, &Listener::Heard});
    Ping::Unregister({b, &Listener::Heard});  // never registered
    Ping::Fire();
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

TEST_F(MorEventTest, UnregisterBeforeAnyUseMakesNothing) {
    Ping::Unregister({a, &Listener::Heard});
    // Registering makes the container on demand; unregistering must not.
    EXPECT_EQ(stage::World::Find("MorEventContainer"), nullptr);
}

TEST_F(MorEventTest, PayloadReachesEveryListener) {
    Scored::Register({a, &Listener::HeardScore}, 0);
    // Orders may be negative, and -1 goes before 0.
    Scored::Register({b, &Listener::HeardScore}, -1);
    Scored::Fire(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"B3", "A3"}));
}

TEST_F(MorEventTest, FireStartsSequenceListenersOnTheContainerWithoutWaiting) {
    Ping::RegisterSequence({a, &Listener::TakesOneSecond}, 0);
    Ping::Register({b, &Listener::Heard}, 5);
    Ping::Fire();
    // B comes first despite its higher order: plain listeners all run before the sequences start.
    // A is already noted because a sequence runs up to its first wait within Fire.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
    // 11 x 0.1 s passes the one-second wait with a frame to spare.
    RunFrames(11, 0.1f);
    EXPECT_EQ(calls.back(), "A done");
}

// The references are kept across the wait, so the caller's variable must outlive the sequence.
stage::Sequence FireAndWaitThenNote(bool oneByOne, double& endedAt) {
    co_await Ping::FireAndWait(oneByOne);
    endedAt = stage::Time::timeAsDouble();
}

TEST_F(MorEventTest, FireAndWaitWaitsForAllAtOnceOrOneByOne) {
    struct Case {
        bool oneByOne;
        double endsAfter;  // seconds
        std::vector<std::string> calls;
    };
    // Listeners of 1 s and 2 s end after the longer one, 2 s, when run together, and after the
    // sum, 3 s, when run in turn.
    const Case cases[] = {
        {false, 2.0, {"A", "B", "A done", "B done"}},
        {true, 3.0, {"A", "A done", "B", "B done"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.oneByOne);
        // Each case needs a fresh engine: endedAt is an absolute time, and listeners left from the
        // first case would add their own calls.
        stage::Engine::Reset();
        calls.clear();
        Ping::RegisterSequence({a, &Listener::TakesOneSecond}, 0);
        Ping::RegisterSequence({b, &Listener::TakesTwoSeconds}, 1);
        stage::Component& owner = stage::Object::Create().AddComponent<stage::Component>();
        // Stays negative if the sequence never gets past its wait, which fails the lower bound
        // below.
        double endedAt = -1.0;
        owner.StartSequence(FireAndWaitThenNote(k.oneByOne, endedAt));
        // 4 s of frames, more than either case needs.
        RunFrames(40, 0.1f);
        EXPECT_EQ(calls, k.calls);
        EXPECT_GE(endedAt, k.endsAfter - 1e-6);
        EXPECT_LE(endedAt, k.endsAfter + 0.1 + 1e-6);  // at most one frame later
    }
}

stage::Sequence WaitForScore(int& received) {
    // The wait has a name because its payload is read after the co_await ends.
    Scored::WaitForEvent wait;
    co_await wait;
    received = wait.parameter();
}

TEST_F(MorEventTest, WaitForEventEndsAtTheNextFiringAndKeepsItsPayload) {
    stage::Component& owner = stage::Object::Create().AddComponent<stage::Component>();
    int received = 0;
    const auto handle = owner.StartSequence(WaitForScore(received));
    RunFrames(2);
    EXPECT_TRUE(handle.IsRunning());
    Scored::Fire(7);
    // Fired before the sequence gets a frame to resume, so a wait that still listened would end up
    // with 8.
    Scored::Fire(8);  // the wait no longer listens
    RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(received, 7);
}

TEST_F(MorEventTest, AWaitThatGoesAwayStopsListening) {
    {
        // The inner block destroys the wait before the event fires.
        Ping::WaitForEvent wait;
        EXPECT_TRUE(wait.wait());
    }
    Ping::Fire();  // would call into the freed wait
    SUCCEED();
}

TEST_F(MorEventTest, ContainerIsMadeOnceAndListenersSurviveSceneLoads) {
    FixtureAssets assets;
    Ping::Register({a, &Listener::Heard}, 0);
    MorEventContainer& container = MorEventContainer::Instance();
    EXPECT_EQ(container.object().name(), "MorEventContainer");
    // The event sits on the container's own object, so it lives exactly as long as that object
    // does.
    EXPECT_EQ(&Ping::Instance().object(), &container.object());
    // Stops the test if the load fails, since surviving a load that never happened would prove
    // nothing.
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("Empty"));
    EXPECT_EQ(&MorEventContainer::Instance(), &container);
    Ping::Fire();
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

}  // namespace
