/*
 * Sends analytics events and reads remote configuration once a start-up check has passed. OnAwake
 * creates both providers and starts the check; a status of 0 sets firebaseReady, and a fetch
 * follows if the network is reachable. The static senders go through Ready, which hides the
 * manager until that flag is set. The advert counters and the test mode are kept in
 * MorDataManager, not in this object.
 */
#include "services/FirebaseSDKManager.h"

#include <algorithm>
#include <array>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "services/CustomSceneManager.h"
#include "services/ServiceProviders.h"

namespace {

const std::string InterNumberKey = "firebase_inter_number";
const std::string RewardedNumberKey = "firebase_rewarded_number";
const std::string TestModeKey = "firebase_test_mode";
constexpr std::array InterMilestones{2, 5, 10, 20};
constexpr std::array RewardedMilestones{1, 2, 3, 5};

// A current level must exist, because the result of CurrentLevelData is dereferenced directly.
stage::AnalyticsParameters LevelNo() {
    return {stage::AnalyticsParameter::Text(
        "level_no", std::to_string(CustomSceneManager::CurrentLevelData()->order))};
}

}  // namespace

std::int32_t FirebaseSDKManager::InterNumber() {
    return Morva::MorDataManager::GetInt(InterNumberKey, 0);
}
void FirebaseSDKManager::SetInterNumber(std::int32_t number) {
    Morva::MorDataManager::SetInt(InterNumberKey, number);
}
std::int32_t FirebaseSDKManager::RewardedNumber() {
    return Morva::MorDataManager::GetInt(RewardedNumberKey, 0);
}
void FirebaseSDKManager::SetRewardedNumber(std::int32_t number) {
    Morva::MorDataManager::SetInt(RewardedNumberKey, number);
}
bool FirebaseSDKManager::FirebaseTestMode() {
    return Morva::MorDataManager::GetBool(TestModeKey, false);
}
void FirebaseSDKManager::SetFirebaseTestMode(bool on) {
    Morva::MorDataManager::SetBool(TestModeKey, on);
}

void FirebaseSDKManager::OnAwake() {
    analytics_ = ServiceProviders::MakeAnalytics("firebase");
    // Both providers are made before Initialise is called, since its callback can lead straight to
    // Fetch, which uses the remote configuration.
    remoteConfig_ = ServiceProviders::MakeRemoteConfig();
    analytics_->Initialise({}, [this](int status) { OnDependencies(status); });
}

void FirebaseSDKManager::OnDependencies(int status) {
    // A failed check leaves firebaseReady false, so the senders stay silent and no fetch is made.
    if (status != 0) {
        stage::Log::Error("FIREBASE Could not resolve all Firebase dependencies: " +
                          std::string(stage::DependencyStatusName(status)));
        return;
    }
    firebaseReady = true;
    // Being offline skips only the fetch; analytics events still go out.
    if (stage::Application::InternetReachability() != stage::NetworkReachability::NotReachable) {
        Fetch();
    }
}

void FirebaseSDKManager::Fetch() {
    stage::Log::Info("Fetching data...");
    // Test mode is read before each fetch; the fetch is the same either way.
    static_cast<void>(FirebaseTestMode());
    remoteConfig_->FetchAndActivate([this](stage::FetchOutcome outcome) { OnFetched(outcome); });
}

void FirebaseSDKManager::OnFetched(stage::FetchOutcome outcome) {
    switch (outcome) {
        case stage::FetchOutcome::Cancelled:
            stage::Log::Info("FireBase: Fetch canceled.");
            break;
        case stage::FetchOutcome::Faulted:
            stage::Log::Info("FireBase: Fetch encountered an error.");
            break;
        case stage::FetchOutcome::Completed:
            stage::Log::Info("FireBase: Fetch completed successfully!");
            break;
    }
    // The outcome above only picks the log line. Whether the fetch counts as complete is decided
    // by the provider's own last status.
    if (remoteConfig_->lastFetchStatus() == stage::LastFetchStatus::Success) {
        fetchComplete = true;
        stage::Log::Info("FireBase: Activate Fetched");
    }
}

FirebaseSDKManager* FirebaseSDKManager::Ready() {
    FirebaseSDKManager* manager = Instance();
    return manager != nullptr && manager->firebaseReady ? manager : nullptr;
}

void FirebaseSDKManager::LogEvent(const std::string& name,
                                  const stage::AnalyticsParameters& parameters) {
    if (FirebaseSDKManager* manager = Ready()) {
        manager->analytics_->LogEvent(name, parameters);
    }
}

void FirebaseSDKManager::SendWithLevel(const std::string& name) {
    // Readiness is tested before LevelNo is built, so the current level is not touched while
    // events would be dropped anyway.
    if (Ready() != nullptr) {
        LogEvent(name, LevelNo());
    }
}

void FirebaseSDKManager::SendFirstLaunch() {
    // LogEvent tests this as well; the early return keeps the log line from announcing an event
    // that is not sent.
    if (Ready() == nullptr) {
        return;
    }
    stage::Log::Info("First Launch");
    LogEvent("first_launch", {});
}

void FirebaseSDKManager::SendLevelStart() {
    SendWithLevel("level_start");
}

void FirebaseSDKManager::SendInter() {
    if (Ready() == nullptr) {
        return;
    }
    // The new count is stored before the milestones are compared with it. With 4 stored, this
    // advert makes 5 and sends "inter_5" and then "inter"; the next makes 6 and sends "inter"
    // alone.
    const std::int32_t count = InterNumber() + 1;
    SetInterNumber(count);
    if (std::ranges::find(InterMilestones, count) != InterMilestones.end()) {
        const std::string name = "inter_" + std::to_string(count);
        stage::Log::Info("Firebase Inter Event: " + name);
        LogEvent(name, {});
    }
    LogEvent("inter", {});
}

void FirebaseSDKManager::SendRewarded() {
    if (Ready() == nullptr) {
        return;
    }
    const std::int32_t count = RewardedNumber() + 1;
    SetRewardedNumber(count);
    // The first three rewarded adverts and the fifth send two events; the fourth sends only
    // "rewarded".
    if (std::ranges::find(RewardedMilestones, count) != RewardedMilestones.end()) {
        const std::string name = "rewarded_" + std::to_string(count);
        stage::Log::Info("Firebase Rewarded Event: " + name);
        LogEvent(name, {});
    }
    LogEvent("rewarded", {});
}

void FirebaseSDKManager::SendRewardedCoin() {
    SendWithLevel("rewarded_coin");
}
void FirebaseSDKManager::SendRewardedBooster(const std::string& name) {
    // The booster's name comes first, so "shield" is sent as "shield_rewarded_booster".
    SendWithLevel(name + "_rewarded_booster");
}
void FirebaseSDKManager::SendRewardedChest() {
    SendWithLevel("rewarded_chest");
}
void FirebaseSDKManager::SendContinueRewarded() {
    SendWithLevel("rewarded_continue");
}
void FirebaseSDKManager::SendSecretCharacterRewarded() {
    SendWithLevel("rewarded_secret_character");
}
void FirebaseSDKManager::SendGameOver() {
    SendWithLevel("game_over");
}

std::string FirebaseSDKManager::RemoteConfigGetValue(const std::string& key) {
    FirebaseSDKManager* manager = Ready();
    // The fetchComplete flag is not consulted, so a call made before the fetch ends still goes to
    // the provider.
    return manager != nullptr ? manager->remoteConfig_->GetValue(key) : std::string();
}
