#pragma once

#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace Morva {

// Runs one sequence at a time on an owner and tells whether it is still running; the completion
// callback runs when the sequence ends, or on Stop(true).
class SequenceTracker {
public:
    explicit SequenceTracker(stage::Component& owner);

    // The callback is stored after the sequence has started, so a routine that ends in its first
    // step does not see it.
    void Start(stage::Sequence routine, std::function<void()> onComplete = {});
    // Stops the sequence; `complete` also runs the stored callback. Both stay remembered.
    void Stop(bool complete);

    bool Executing() const { return state_->executing; }
    bool CalledBefore() const { return state_->calledBefore; }

private:
    // Shared with the running wrapper, which may outlive the tracker.
    struct State {
        bool executing = false;
        bool calledBefore = false;
        stage::SequenceHandle courotine;  // the wrapper started by Start
        std::function<void()> onComplete;
    };

    static stage::Sequence Wrap(std::shared_ptr<State> state, stage::Sequence routine);

    stage::Ref<stage::Component> owner_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Morva
