#pragma once

#include "framework/StageSingleton.h"
#include "platform/services/AdsProvider.h"

// The attribution service: shown adverts, first completions of the milestone levels and advert
// revenue. Its events are known to the service only by their tokens, build settings like the app
// token. The senders are static; the instance only starts the service and goes with the next
// scene load.
class AdjustSDKManager : public Morva::StageSingleton<AdjustSDKManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, true};

    static void SendInter();
    static void SendRewarded();
    // The milestone's event for levels 0, 1, 3, 5, 8, 10, 30, 50, 70 and 100; nothing otherwise.
    static void TrackLevelProgression(int levelNo);
    static void TrackAdRevenue(const stage::AdInfo& adInfo);
    // Forgets the started service, so the next instance starts it anew (tests).
    static void StopService();

protected:
    void OnAwake() override;
};
