#include "level/LevelState.h"

LevelState::LevelState() {
    using State = RopeStateMachine::RopeState;
    using Action = RopeStateMachine::RopeAction;
    for (State state : {State::CanMove, State::CanMoveAndCanSend, State::Temp, State::Stopped}) {
        ropeStateMachine.AddState(state);
    }
    // Dragging into the next checkpoint allows sending; the first rider freezes the rope; when
    // the last rider has left, Temp decides again from where the hook lies.
    ropeStateMachine.AddTransition(State::CanMove, State::CanMoveAndCanSend,
                                   Action::InsideCheckPoint, nullptr);
    ropeStateMachine.AddTransition(State::CanMoveAndCanSend, State::CanMove,
                                   Action::OutSideCheckPoint, nullptr);
    ropeStateMachine.AddTransition(State::CanMoveAndCanSend, State::Stopped,
                                   Action::NonEmptyDudePathFollower, nullptr);
    ropeStateMachine.AddTransition(State::Stopped, State::Temp, Action::EmptyDudePathFollower,
                                   nullptr);
    ropeStateMachine.AddTransition(State::Temp, State::CanMoveAndCanSend, Action::InsideCheckPoint,
                                   nullptr);
    ropeStateMachine.AddTransition(State::Temp, State::CanMove, Action::OutSideCheckPoint, nullptr);
    ropeStateMachine.currentState = State::CanMove;
}
