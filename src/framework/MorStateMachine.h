#pragma once

#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace Morva {

// A table-driven state machine: per state, each allowed action names its target state and an
// optional callback. Misuse (a state or action added twice, an unknown state) is a programming
// error and throws; an action without a transition from the current state just returns false.
template <typename S, typename A>
class MorStateMachine {
public:
    // Called with the source and target state; during the call currentState is still the source.
    using TransitionCallback = std::function<void(S from, S to)>;

    struct State {
        std::unordered_map<A, S> actions;                               // target of each action
        std::unordered_map<A, TransitionCallback> transitionCallbacks;  // same keys as actions
    };

    std::unordered_map<S, State> states;
    S currentState{};  // the owner may also assign it directly, without a transition

    void AddState(S s) {
        if (states.contains(s)) {
            throw std::invalid_argument("MorStateMachine: the state was already added");
        }
        states.emplace(s, State{});
    }

    void AddTransition(S fromState, S toState, A action, TransitionCallback OnTransition) {
        State& from = Find(fromState, "MorStateMachine: a transition from a state never added");
        if (from.actions.contains(action)) {
            throw std::invalid_argument(
                "MorStateMachine: the action already has a transition from this state");
        }
        from.actions.emplace(action, toState);
        from.transitionCallbacks.emplace(action, std::move(OnTransition));
    }

    // Returns whether a transition happened.
    bool Action(A action) {
        const State& current =
            Find(currentState, "MorStateMachine: the current state was never added");
        const auto target = current.actions.find(action);
        if (target == current.actions.end()) {
            return false;
        }
        const S to = target->second;
        if (const TransitionCallback& callback = current.transitionCallbacks.at(action)) {
            callback(currentState, to);
        }
        currentState = to;
        return true;
    }

private:
    State& Find(S s, const char* missingMessage) {
        const auto found = states.find(s);
        if (found == states.end()) {
            throw std::out_of_range(missingMessage);
        }
        return found->second;
    }
};

}  // namespace Morva
