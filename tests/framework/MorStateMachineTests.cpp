/*
 * Exercises a state machine whose transitions are looked up by the current state and an action.
 * States are added first, then transitions from them, and an action then runs the transition's
 * callback before it moves to the target. An action without a transition returns false, while
 * wrong set-up or a current state that was never added throws. Most tests share one small machine
 * with three connected states and one isolated state.
 */
#include "framework/MorStateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Morva::MorStateMachine;

// CanMove is 0 and so the state a new machine begins in. Temp gets no transition in RopeMachine,
// which makes it a state where all actions fail.
enum class Rope { CanMove = 0, CanMoveAndCanSend = 1, Temp = 2, Stopped = 3 };
enum class Act { Empty = 0, NonEmpty = 1, Inside = 2, Outside = 3 };

using Machine = MorStateMachine<Rope, Act>;

// CanMove <-Inside/Outside-> CanMoveAndCanSend -NonEmpty-> Stopped -Empty-> CanMove.
Machine RopeMachine(std::vector<std::pair<Rope, Rope>>* calls = nullptr) {
    Machine machine;
    for (Rope state : {Rope::CanMove, Rope::CanMoveAndCanSend, Rope::Temp, Rope::Stopped}) {
        machine.AddState(state);
    }
    // The pointer is captured by value because the callbacks outlive this function inside the
    // returned machine. The list it points to must live as long as the machine is used; with null,
    // nothing is recorded.
    auto record = [calls](Rope from, Rope to) {
        if (calls != nullptr) {
            calls->emplace_back(from, to);
        }
    };
    machine.AddTransition(Rope::CanMove, Rope::CanMoveAndCanSend, Act::Inside, record);
    machine.AddTransition(Rope::CanMoveAndCanSend, Rope::CanMove, Act::Outside, record);
    machine.AddTransition(Rope::CanMoveAndCanSend, Rope::Stopped, Act::NonEmpty, record);
    // This transition has no callback, so it never appears in `calls`.
    machine.AddTransition(Rope::Stopped, Rope::CanMove, Act::Empty, nullptr);
    return machine;
}

TEST(MorStateMachine, StartsInTheZeroStateAndNeedsItAdded) {
    Machine machine;
    EXPECT_EQ(machine.currentState, Rope::CanMove);
    // The starting state is current before it has been added, so an action throws. Once it is
    // added, the same action merely finds no transition and returns false.
    EXPECT_THROW(machine.Action(Act::Inside), std::out_of_range);
    machine.AddState(Rope::CanMove);
    EXPECT_FALSE(machine.Action(Act::Inside));
}

TEST(MorStateMachine, ChainsActionsThroughTheReachedState) {
    std::vector<std::pair<Rope, Rope>> calls;
    Machine machine = RopeMachine(&calls);
    EXPECT_TRUE(machine.Action(Act::Inside));
    EXPECT_TRUE(machine.Action(Act::NonEmpty));
    EXPECT_EQ(machine.currentState, Rope::Stopped);
    EXPECT_TRUE(machine.Action(Act::Empty));  // an empty callback is skipped
    EXPECT_EQ(machine.currentState, Rope::CanMove);
    // Three transitions ran, but the last has no callback and leaves no record.
    const std::vector<std::pair<Rope, Rope>> expected{{Rope::CanMove, Rope::CanMoveAndCanSend},
                                                      {Rope::CanMoveAndCanSend, Rope::Stopped}};
    EXPECT_EQ(calls, expected);
}

TEST(MorStateMachine, CallbackSeesTheSourceState) {
    Machine machine;
    machine.AddState(Rope::CanMove);
    machine.AddState(Rope::Stopped);
    // Temp is neither end of the transition, so a callback that never ran would be noticed.
    Rope seen = Rope::Temp;
    machine.AddTransition(Rope::CanMove, Rope::Stopped, Act::NonEmpty,
                          [&](Rope, Rope) { seen = machine.currentState; });
    ASSERT_TRUE(machine.Action(Act::NonEmpty));
    // The machine moves after the callback returns, so code in a callback that reads
    // `currentState` still gets the state being left.
    EXPECT_EQ(seen, Rope::CanMove);
}

TEST(MorStateMachine, SelfTransitionRunsItsCallback) {
    Machine machine;
    machine.AddState(Rope::Temp);
    // `currentState` can be set directly, without a transition or a callback.
    machine.currentState = Rope::Temp;
    int calls = 0;
    // A transition back to the same state is a full transition, not a skipped one: it returns true
    // and calls back.
    machine.AddTransition(Rope::Temp, Rope::Temp, Act::Outside, [&](Rope, Rope) { ++calls; });
    EXPECT_TRUE(machine.Action(Act::Outside));
    EXPECT_EQ(calls, 1);
}

// Four states and four actions make 16 pairs; the four allowed ones are skipped, which leaves 12
// to fail.
TEST(MorStateMachine, EveryPairWithoutTransitionFailsAndChangesNothing) {
    Machine machine = RopeMachine();
    const std::vector<std::pair<Rope, Act>> allowed{{Rope::CanMove, Act::Inside},
                                                    {Rope::CanMoveAndCanSend, Act::Outside},
                                                    {Rope::CanMoveAndCanSend, Act::NonEmpty},
                                                    {Rope::Stopped, Act::Empty}};
    for (Rope state : {Rope::CanMove, Rope::CanMoveAndCanSend, Rope::Temp, Rope::Stopped}) {
        for (Act action : {Act::Empty, Act::NonEmpty, Act::Inside, Act::Outside}) {
            if (std::find(allowed.begin(), allowed.end(), std::pair(state, action)) !=
                allowed.end()) {
                continue;
            }
            // Set anew for each pair, so that a pair does not depend on where the one before left
            // the machine.
            machine.currentState = state;
            EXPECT_FALSE(machine.Action(action))
                << static_cast<int>(state) << " " << static_cast<int>(action);
            EXPECT_EQ(machine.currentState, state);
        }
    }
}

TEST(MorStateMachine, MisuseThrowsAndLeavesTheMachineAsItWas) {
    Machine machine = RopeMachine();
    // Adding a state twice is refused, and the count shows that the first entry remains.
    EXPECT_THROW(machine.AddState(Rope::Temp), std::invalid_argument);
    EXPECT_EQ(machine.states.size(), 4u);

    int calls = 0;
    // CanMove already has a transition for Inside. The source and the action must be unique
    // together, so a different target does not make this one acceptable.
    EXPECT_THROW(machine.AddTransition(Rope::CanMove, Rope::Stopped, Act::Inside,
                                       [&](Rope, Rope) { ++calls; }),
                 std::invalid_argument);
    EXPECT_TRUE(machine.Action(Act::Inside));
    EXPECT_EQ(machine.currentState, Rope::CanMoveAndCanSend);  // the first transition stands
    EXPECT_EQ(calls, 0);

    Machine empty;
    // The source state must have been added before its transition. The failed call must not add it
    // in passing, which the empty `states` confirms.
    EXPECT_THROW(empty.AddTransition(Rope::Temp, Rope::CanMove, Act::Empty, nullptr),
                 std::out_of_range);
    EXPECT_TRUE(empty.states.empty());
}

}  // namespace
