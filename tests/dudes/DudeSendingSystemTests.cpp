/*
 * Steps the sender that puts waiting dudes on the rope one at a time, and checks when they leave,
 * the path and speed they get and which events are raised. A first allowed step only arms the
 * sender; departures start with the next one and are spaced by a timer. Each departing dude
 * becomes a follower, which the follower system moves until it lands on the target checkpoint. The
 * two systems share the follower list, so a level step runs the followers before the sender.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dudes/CheckPointSystem.h"
#include "dudes/DudePathFollowerSystem.h"
#include "dudes/DudeSendingSystem.h"
#include "dudes/DudeWorld.h"

namespace {

constexpr RopeState Send = RopeState::CanMoveAndCanSend;

// Dudes on the current checkpoint and a rope from it down into the target.
class DudeSendingSystemTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        current = &PlaceCheckPoint({-10, 10});
        target = &PlaceCheckPoint({0, 0});
        checkPoints.currentCheckPoint = current;
        checkPoints.targetCheckPoint = target;
        controller = &MakeDudeController();
        player = &MakeRope({current->RopeAnchorPos(), {1, -1}});
        sender.Init(*controller, followers, checkPoints, *player);
        sender.SendingComplete.Subscribe([this] { ++completed; });
        sender.NoDudesLeftToSend.Subscribe([this] { ++noDudesLeft; });
    }

    void MakeDudes(int count) { controller->ResetAndCreateDudes(count, *current, true); }

    // One level step: riders first, then the sender.
    void StepLevel(bool inputSend = true, RopeState state = Send) {
        // In this order a dude that leaves now is not moved until the next step, so it still
        // stands at the rope's tied end when a test looks at it.
        followers.Step(Step);
        sender.Step(Step, inputSend, state);
    }

    CheckPoint* current = nullptr;
    CheckPoint* target = nullptr;
    CheckPointSystem checkPoints;
    DudeController* controller = nullptr;
    Player* player = nullptr;
    DudePathFollowerSystem followers;
    DudeSendingSystem sender;
    int completed = 0;
    int noDudesLeft = 0;
};

TEST_F(DudeSendingSystemTest, EmptyListArmsThenCompletesAtOnce) {
    // The first step only arms the sender, even with no dudes. The second finds nobody waiting and
    // nobody riding and completes, without reporting that the dudes ran out.
    sender.Step(Step, true, Send);
    EXPECT_TRUE(sender.Sending());
    EXPECT_EQ(completed, 0);
    sender.Step(Step, true, Send);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(noDudesLeft, 0);
}

TEST_F(DudeSendingSystemTest, NothingLeavesWithoutInputOrInAStateThatCannotSend) {
    MakeDudes(2);
    for (const RopeState state : {RopeState::CanMove, RopeState::Temp}) {
        sender.Step(Step, true, state);
    }
    sender.Step(Step, false, Send);
    EXPECT_FALSE(sender.Sending());
    // Stopped does arm the sender, unlike CanMove and Temp above.
    sender.Step(Step, true, RopeState::Stopped);
    EXPECT_TRUE(sender.Sending());
}

// The timer runs down while nothing is sent, so the first dude leaves in the first allowed step
// after arming; then one leaves every 0.08 s: every fourth step of 0.02 s.
TEST_F(DudeSendingSystemTest, DudesLeaveOneEveryMinWaitTime) {
    MakeDudes(3);
    std::vector<int> departures;
    for (int step = 1; step <= 12; ++step) {
        // A landing rider leaves the follower list but raises the target's number, so the sum
        // grows only when a dude departs.
        const int ridersBefore = followers.Followers().Count() + target->arrivedDudeNumber;
        StepLevel();
        if (followers.Followers().Count() + target->arrivedDudeNumber > ridersBefore) {
            departures.push_back(step);
        }
    }
    // Step 1 arms, step 2 sends the first dude, and four steps of 0.02 s lie between departures.
    EXPECT_EQ(departures, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(current->arrivedDudeNumberCounter, 0);
    EXPECT_EQ(current->arrivedDudeNumber, 3);  // the deck's slots are left as they were
    EXPECT_EQ(noDudesLeft, 1);
}

TEST_F(DudeSendingSystemTest, LeavingDudeRidesFromTheRopesTiedEnd) {
    MakeDudes(1);
    Dude& dude = *controller->dudes.Last()->value;
    StepLevel();
    StepLevel();
    EXPECT_EQ(dude.Mode(), DudeView::DudeMode::Sliding);
    EXPECT_VEC2_NEAR(current->RopeAnchorPos(), PositionOf(dude), 1e-5f);
    EXPECT_EQ(dude.pathFollower->targetCheckPoint.Get(), target);
    EXPECT_FLOAT_EQ(dude.pathFollower->speed, DudeSendingSystem::DefSpeed);
    EXPECT_EQ(current->pitchCounter, 1);  // the departure sound
}

TEST_F(DudeSendingSystemTest, WaitingQueueMovesUpIntoTheFreedPlace) {
    MakeDudes(3);
    // The queue leaves from the list's end: the dude in slot 0 is last and goes first, so dudes[1]
    // moves to slot 0 and dudes[0] to slot 1.
    const std::vector<Dude*> dudes = DudesInOrder(*controller);  // slots 2, 1, 0
    StepLevel();
    StepLevel();
    EXPECT_TRUE(dudes[1]->placementRoutine);
    EXPECT_TRUE(dudes[0]->placementRoutine);
    RunFrames(4);
    // Each glides most of the way into the slot in front of it.
    for (const auto& [dude, slot] : {std::pair{dudes[1], 0}, std::pair{dudes[0], 1}}) {
        EXPECT_NEAR(PositionOf(*dude).x, current->GetDudePos(slot).x, 0.02f);
        EXPECT_FALSE(dude->placementRoutine);
    }
}

TEST_F(DudeSendingSystemTest, SendingCompletesOnceTheLastRiderHasLanded) {
    MakeDudes(2);
    int steps = 0;
    // The cap of 500 steps makes the test fail instead of hanging if sending never completes.
    while (completed == 0 && steps < 500) {
        StepLevel();
        ++steps;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(noDudesLeft, 1);
    EXPECT_EQ(target->arrivedDudeNumber, 2);
    EXPECT_EQ(target->arrivedDudeNumberCounter, 2);
    EXPECT_TRUE(followers.AllFollowersCompleted());
}

TEST_F(DudeSendingSystemTest, ContinuedSendingDoesNotRaiseNoDudesLeftAgain) {
    MakeDudes(1);
    StepLevel();
    StepLevel();
    ASSERT_EQ(noDudesLeft, 1);

    sender.Reset();
    followers.Reset();
    DudeNode* first = controller->ResetAndCreateDudes(1, *current, false);
    // Sending goes on from the newly made dude. It still leaves as a rider, but the event already
    // raised in the first round must not come again.
    sender.ContinueFromNode(first);
    EXPECT_EQ(sender.CurrentDude(), first);
    for (int step = 0; step < 5; ++step) {
        StepLevel();
    }
    EXPECT_EQ(followers.Followers().Count(), 1);
    EXPECT_EQ(sender.CurrentDude(), nullptr);
    EXPECT_EQ(noDudesLeft, 1);
}

// A rope that comes down through the target's deck ends the ride at deck height, where it crosses
// the deck, as long as that point lies in the target's touch area.
TEST_F(DudeSendingSystemTest, RideEndsAtDeckHeightWhenTheRopeComesDownIntoTheDeck) {
    const float deckY = target->GetDudePos(0).y;
    const struct {
        const char* name;
        stage::Vector2 before;
        stage::Vector2 hook;
        stage::Vector2 rideEnd;
    } cases[] = {
        {"down through the deck", {-10, 10}, {1, -1}, {0, deckY}},
        {"up from below", {-10, -10}, {1, -1}, {1, -1}},
        {"ending above the deck", {-10, 10}, {1, 1}, {1, 1}},
        {"crossing outside the touch area", {30, 10}, {29, -1}, {29, -1}},
    };
    // The first rope falls one unit for each unit to the right, from (-10, 10) to (1, -1), so it
    // passes height 0 at x 0. The last one crosses that height near x 29.1, outside the touch
    // area, and keeps its own end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset clears the world that SetUp built, so the checkpoints, controller and rope are
        // all made anew before the sender is initialised with them.
        stage::Engine::Reset();
        current = &PlaceCheckPoint({-10, 10});
        target = &PlaceCheckPoint({0, 0});
        checkPoints.currentCheckPoint = current;
        checkPoints.targetCheckPoint = target;
        controller = &MakeDudeController();
        player = &MakeRope({c.before, c.hook});
        // A fresh sender carries over no path or arming from the case before. It has no
        // subscribers either, so the two counters stand still here.
        sender = DudeSendingSystem();
        followers.Reset();
        sender.Init(*controller, followers, checkPoints, *player);
        MakeDudes(1);
        StepLevel();
        StepLevel();
        ASSERT_TRUE(sender.Path());
        EXPECT_VEC2_NEAR(c.rideEnd, sender.Path()->wayPoints.back(), 1e-5f);
        EXPECT_FALSE(player->rope()->ropeMover()->MovedFlag());
    }
}

// Riders keep the path they left on; the next departure after the rope moved gets the new one.
TEST_F(DudeSendingSystemTest, RidersKeepTheirPathWhenTheRopeMoves) {
    MakeDudes(2);
    StepLevel();
    StepLevel();
    const DudePathFollower& firstRider = *followers.Followers().First()->value;
    const auto firstPath = firstRider.path;

    SetRopePath(*player->rope(), {current->RopeAnchorPos(), {-3, 4}, {2, -2}});
    // The flag tells the sender that its path is out of date; building the new path clears it
    // again.
    player->rope()->ropeMover()->SetMovedFlag(true);
    // The second dude leaves in the fourth of these steps, the sixth in all.
    for (int step = 0; step < 4; ++step) {
        StepLevel();
    }
    ASSERT_EQ(followers.Followers().Count(), 2);
    // New riders go to the front of the list, so First is now the second dude, while firstRider
    // still refers to the one that left earlier.
    const DudePathFollower& secondRider = *followers.Followers().First()->value;
    EXPECT_EQ(firstRider.path, firstPath);
    EXPECT_NE(secondRider.path, firstPath);
    EXPECT_EQ(secondRider.path->Count(), 3);
}

TEST_F(DudeSendingSystemTest, SpeedBoosterReachesRidersAtOnceUntilTheNextReset) {
    MakeDudes(3);
    StepLevel();
    StepLevel();
    sender.ChangeDudeSpeed(DudeSendingSystem::FastSpeed);
    EXPECT_FLOAT_EQ(followers.Followers().First()->value->speed, 20.0f);
    for (int step = 0; step < 4; ++step) {
        StepLevel();
    }
    // The first rider in the list is now a dude that left after the change, so the faster speed
    // also holds for later departures.
    EXPECT_FLOAT_EQ(followers.Followers().First()->value->speed, 20.0f);
    sender.Reset();
    EXPECT_FLOAT_EQ(sender.DudeSpeed(), DudeSendingSystem::DefSpeed);
    sender.ChangeDudeSpeed(DudeSendingSystem::FastSpeed);
    // Continuing sets the speed back as well, even when there is no dude to continue from.
    sender.ContinueFromNode(nullptr);
    EXPECT_FLOAT_EQ(sender.DudeSpeed(), DudeSendingSystem::DefSpeed);
}

}  // namespace
