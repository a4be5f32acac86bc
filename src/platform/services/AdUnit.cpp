/*
 * Runs one advert through its states with a single timer, which serves both the load wait and the
 * showing time. Load and Open set the timer; Tick answers a load itself but only reports that a
 * showing is over, leaving Close to the caller. Open and DisplayFailed post their events for
 * later, while Tick and Close invoke listeners directly.
 */
#include "platform/services/AdUnit.h"

namespace stage {

bool AdUnit::Load(const std::string& adUnitId, float fillSeconds) {
    if (state_ != State::Idle) {
        return false;
    }
    state_ = State::Loading;
    timer_ = fillSeconds;
    adUnitId_ = adUnitId;
    return true;
}

void AdUnit::Open(PostedEvents& posted, FullscreenAdEvents& events, AdInfo paid,
                  float showSeconds) {
    state_ = State::Showing;
    timer_ = showSeconds;
    paid.adUnitIdentifier = adUnitId_;
    // The posted call holds `events` by reference, so it must outlive the queue's next raise.
    posted.Post([&events, paid] { events.revenuePaid.Invoke(paid); });
}

void AdUnit::DisplayFailed(PostedEvents& posted, FullscreenAdEvents& events,
                           const std::string& adUnitId, bool alsoHidden) {
    if (IsReady(adUnitId)) {
        state_ = State::Idle;
    }
    posted.Post([&events, adUnitId] { events.displayFailed.Invoke(adUnitId); });
    if (alsoHidden) {
        posted.Post([&events, adUnitId] { events.hidden.Invoke(adUnitId); });
    }
}

bool AdUnit::Tick(float deltaTime, FullscreenAdEvents& events) {
    if (state_ != State::Loading && state_ != State::Showing) {
        return false;
    }
    // Infinity less any frame time stays infinity, so an advert opened with UntilClosed never
    // times out here.
    timer_ -= deltaTime;
    if (timer_ > 0.0f) {
        return false;
    }
    if (state_ == State::Showing) {
        return true;
    }
    // Listeners may load again: they get the unit idle and the id of the answered load.
    const std::string id = adUnitId_;
    const bool failed = loadFailuresLeft_ > 0;
    if (failed) {
        --loadFailuresLeft_;
    }
    state_ = failed ? State::Idle : State::Ready;
    (failed ? events.loadFailed : events.loaded).Invoke(id);
    return false;
}

void AdUnit::Close(FullscreenAdEvents& events, Event<const std::string&>* reward,
                   bool rewardBeforeHidden) {
    state_ = State::Idle;
    // Copied because a listener may call Load, which overwrites adUnitId_ while later events still
    // need this id.
    const std::string id = adUnitId_;
    if (reward != nullptr && rewardBeforeHidden) {
        reward->Invoke(id);
    }
    events.hidden.Invoke(id);
    if (reward != nullptr && !rewardBeforeHidden) {
        reward->Invoke(id);
    }
}

}  // namespace stage
