/*
 * Pins down the values a new LevelState starts with and the rope state machine's full transition
 * table. Each table row sets the current state directly, fires one action and compares the state
 * that results, so no scene or running frames are needed.
 */
#include <gtest/gtest.h>

#include "level/LevelState.h"

namespace {

using State = RopeState;
using Action = RopeAction;

TEST(LevelState, StartsStoppedWithTheRopeFree) {
    const LevelState state;
    EXPECT_FALSE(state.runSimulation);
    EXPECT_FALSE(state.missionCompleted);
    EXPECT_FALSE(state.missionFailed);
    EXPECT_EQ(state.ropeStateMachine.currentState, State::CanMove);
}

// Every state with every action: six pairs move the rope on, all others leave it where it is.
TEST(LevelState, RopeStateMachineTakesExactlyItsSixTransitions) {
    struct Case {
        State from;
        Action action;
        State to;
    };
    // Four states times four actions give 16 rows. The path through them: CanMoveAndCanSend goes
    // to Stopped on NonEmptyDudePathFollower, Stopped leaves only on EmptyDudePathFollower, for
    // Temp, and from there InsideCheckPoint or OutSideCheckPoint picks the state the rope can move
    // in again.
    const Case cases[] = {
        {State::CanMove, Action::EmptyDudePathFollower, State::CanMove},
        {State::CanMove, Action::NonEmptyDudePathFollower, State::CanMove},
        {State::CanMove, Action::InsideCheckPoint, State::CanMoveAndCanSend},
        {State::CanMove, Action::OutSideCheckPoint, State::CanMove},
        {State::CanMoveAndCanSend, Action::EmptyDudePathFollower, State::CanMoveAndCanSend},
        {State::CanMoveAndCanSend, Action::NonEmptyDudePathFollower, State::Stopped},
        {State::CanMoveAndCanSend, Action::InsideCheckPoint, State::CanMoveAndCanSend},
        {State::CanMoveAndCanSend, Action::OutSideCheckPoint, State::CanMove},
        {State::Temp, Action::EmptyDudePathFollower, State::Temp},
        {State::Temp, Action::NonEmptyDudePathFollower, State::Temp},
        {State::Temp, Action::InsideCheckPoint, State::CanMoveAndCanSend},
        {State::Temp, Action::OutSideCheckPoint, State::CanMove},
        {State::Stopped, Action::EmptyDudePathFollower, State::Temp},
        {State::Stopped, Action::NonEmptyDudePathFollower, State::Stopped},
        {State::Stopped, Action::InsideCheckPoint, State::Stopped},
        {State::Stopped, Action::OutSideCheckPoint, State::Stopped},
    };
    for (const Case& c : cases) {
        // A new state for each row keeps one row's transition from leaking into the next.
        LevelState state;
        state.ropeStateMachine.currentState = c.from;
        state.ropeStateMachine.Action(c.action);
        EXPECT_EQ(state.ropeStateMachine.currentState, c.to)
            << "from " << static_cast<int>(c.from) << " on " << static_cast<int>(c.action);
    }
}

}  // namespace
