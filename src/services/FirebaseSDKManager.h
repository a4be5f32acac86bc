#pragma once

#include <memory>
#include <string>

#include "framework/StageSingleton.h"
#include "platform/services/AnalyticsProvider.h"
#include "platform/services/RemoteConfig.h"

// The analytics and remote-configuration service: most analytics events, the milestone counters
// of shown adverts ("firebase_inter_number", "firebase_rewarded_number") and the one remote value
// the game reads. Nothing is sent, counted or read until the service's start-up check succeeds.
class FirebaseSDKManager : public Morva::StageSingleton<FirebaseSDKManager> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::CreateOnNewEntity, false};

    static std::int32_t InterNumber();
    static void SetInterNumber(std::int32_t number);
    static std::int32_t RewardedNumber();
    static void SetRewardedNumber(std::int32_t number);
    static bool FirebaseTestMode();
    static void SetFirebaseTestMode(bool on);

    static void SendFirstLaunch();
    static void SendLevelStart();
    static void SendInter();
    static void SendRewarded();
    static void SendRewardedCoin();
    static void SendRewardedBooster(const std::string& name);
    static void SendRewardedChest();
    static void SendContinueRewarded();
    static void SendSecretCharacterRewarded();
    static void SendGameOver();
    // A remote value as text; empty when the key is unknown or the service is not ready.
    static std::string RemoteConfigGetValue(const std::string& key);

    // The raw log-event operation, for the ad-revenue reporter; skipped while not ready.
    static void LogEvent(const std::string& name, const stage::AnalyticsParameters& parameters);

    bool firebaseReady = false;  // run-time: the start-up check succeeded
    bool fetchComplete = false;  // run-time: remote configuration fetched and activated

protected:
    void OnAwake() override;

private:
    static FirebaseSDKManager* Ready();
    static void SendWithLevel(const std::string& name);
    void OnDependencies(int status);
    void Fetch();
    void OnFetched(stage::FetchOutcome outcome);

    std::unique_ptr<stage::AnalyticsProvider> analytics_;
    std::unique_ptr<stage::RemoteConfigProvider> remoteConfig_;
};
