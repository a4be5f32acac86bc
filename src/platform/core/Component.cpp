/*
 * Switches a component on and off and passes its sequences to the scheduler. Enable and disable
 * hooks are kept in pairs by a flag that records which one ran last.
 */
#include "platform/core/Component.h"

#include "platform/core/Object.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/World.h"

namespace stage {

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        World::ComponentEnabled();
    }
    // Before Awake, under an inactive object or once marked for destruction, only the enabled flag
    // changes and no hook runs.
    if (!awoken_ || !object_->activeInHierarchy() || destroyMarked_) {
        return;
    }
    if (enabled && !onEnableCalled_) {
        // The flag is set before the hook, so a SetEnabled(false) made inside OnEnable still gets
        // its OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!enabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!object_->activeInHierarchy()) {
        return {};  // an inactive object runs no sequences
    }
    return SequenceScheduler::Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    SequenceScheduler::Stop(handle);
}

void Component::StopAllSequences() {
    SequenceScheduler::StopAll(*this);
}

}  // namespace stage
