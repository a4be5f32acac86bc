#pragma once

#include <memory>

#include "framework/StageSingleton.h"
#include "platform/services/AnalyticsProvider.h"

// The social-network analytics service: app activations and a few app events, each carrying the
// current level's number. Events meant for it before it is initialised are dropped.
class FacebookSDKManager : public Morva::StageSingleton<FacebookSDKManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};

    static void SendLevelStart();
    static void SendBooster();
    static void SendInter();
    static void SendRewarded();
    // "level_0" ... "level_100" for the milestone levels; nothing otherwise.
    static void TrackLevel(int levelNo);

    void OnApplicationPause(bool pauseStatus) override;

protected:
    void OnAwake() override;

private:
    static void Send(const std::string& name);
    void Initialise();
    void ActivateApp();

    std::unique_ptr<stage::AnalyticsProvider> service_;
};
