/*
 * Starts a routine inside a wrapper coroutine and keeps its progress in a state block that tracker
 * and wrapper share. Start launches Wrap on the owner, Wrap sets the flags and awaits the routine,
 * and Stop halts the wrapper from outside.
 */
#include "framework/SequenceTracker.h"

#include <utility>

namespace Morva {

SequenceTracker::SequenceTracker(stage::Component& owner) : owner_(owner) {}

void SequenceTracker::Start(stage::Sequence routine, std::function<void()> onComplete) {
    state_->courotine =
        owner_ ? owner_->StartSequence(Wrap(state_, std::move(routine))) : stage::SequenceHandle{};
    state_->onComplete = std::move(onComplete);
}

void SequenceTracker::Stop(bool complete) {
    state_->executing = false;
    // A routine that ended in a later step has emptied the handle, so Stop(true) cannot run its
    // callback a second time.
    if (!state_->courotine) {
        return;
    }
    if (owner_) {
        owner_->StopSequence(state_->courotine);
    }
    if (complete && state_->onComplete) {
        state_->onComplete();
    }
}

stage::Sequence SequenceTracker::Wrap(std::shared_ptr<State> state, stage::Sequence routine) {
    state->executing = true;
    state->calledBefore = true;
    co_await std::move(routine);
    state->executing = false;
    // Forgotten before the call, so a callback may start the tracker again.
    auto onComplete = std::exchange(state->onComplete, {});
    state->courotine = {};
    if (onComplete) {
        onComplete();
    }
}

}  // namespace Morva
