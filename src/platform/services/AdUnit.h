#pragma once

#include <limits>
#include <string>

#include "platform/services/AdsProvider.h"
#include "platform/services/PostedEvents.h"

namespace stage {

// One full-screen advert unit of a stand-in ads network: idle, loading for its fill time, ready,
// then showing until it closes. The events come in the order a mediation network raises them:
// revenue paid when the advert opens; on closing, the reward (when earned) around hidden.
class AdUnit {
public:
    static constexpr float UntilClosed = std::numeric_limits<float>::infinity();

    explicit AdUnit(int failingLoads = 0) : loadFailuresLeft_(failingLoads) {}

    // Starts a load that answers after `fillSeconds`; ignored (false) unless the unit is idle.
    bool Load(const std::string& adUnitId, float fillSeconds);
    bool IsReady(const std::string& adUnitId) const {
        return state_ == State::Ready && adUnitId_ == adUnitId;
    }
    bool IsShowing() const { return state_ == State::Showing; }

    // Puts the ready advert on screen for `showSeconds`; `paid` is raised at the next update.
    void Open(PostedEvents& posted, FullscreenAdEvents& events, AdInfo paid,
              float showSeconds = UntilClosed);
    // A show that could not be displayed spends a ready advert of `adUnitId`; displayFailed (and
    // hidden, where the network also closes a failed advert) are raised at the next update.
    void DisplayFailed(PostedEvents& posted, FullscreenAdEvents& events,
                       const std::string& adUnitId, bool alsoHidden = false);
    // The unit's clock: once a load's fill time is up it answers loaded, or loadFailed while
    // failing loads are left. True when a shown advert's time is up, for the caller to close it.
    bool Tick(float deltaTime, FullscreenAdEvents& events);
    // The advert leaves the screen: `reward` (when earned) before or after hidden.
    void Close(FullscreenAdEvents& events, Event<const std::string&>* reward,
               bool rewardBeforeHidden = true);

private:
    enum class State { Idle, Loading, Ready, Showing };

    State state_ = State::Idle;
    float timer_ = 0.0f;
    std::string adUnitId_;
    int loadFailuresLeft_;
};

}  // namespace stage
