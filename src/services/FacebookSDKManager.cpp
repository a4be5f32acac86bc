/*
 * Reports app activations and level-tagged events to one analytics provider. Creation and every
 * resume lead either to an activation event or to another attempt at initialising, and the named
 * senders all pass through Send.
 */
#include "services/FacebookSDKManager.h"

#include "platform/core/Log.h"
#include "services/CustomSceneManager.h"
#include "services/LevelMilestones.h"
#include "services/ServiceProviders.h"

void FacebookSDKManager::OnAwake() {
    service_ = ServiceProviders::MakeAnalytics("facebook");
    Initialise();
}

void FacebookSDKManager::Initialise() {
    service_->Initialise({}, [this](int) {
        // The status number is ignored; the service itself is asked whether it started.
        if (service_->IsInitialised()) {
            stage::Log::Info("FACEBOOK INIT");
            ActivateApp();
        } else {
            stage::Log::Error("Failed to Initialize the Facebook SDK");
        }
    });
}

void FacebookSDKManager::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        return;
    }
    // A resume reports an activation directly or through the callback of a successful retry, so
    // not twice.
    if (service_->IsInitialised()) {
        ActivateApp();
    } else {
        Initialise();
    }
}

void FacebookSDKManager::ActivateApp() {
    service_->LogEvent("activate_app", {});
}

void FacebookSDKManager::Send(const std::string& name) {
    // With no manager the event is dropped before Instance is called.
    if (!InstanceExists()) {
        return;
    }
    FacebookSDKManager* manager = Instance();
    if (!manager->service_->IsInitialised()) {
        return;
    }
    manager->service_->LogEvent(
        name, {stage::AnalyticsParameter::Text(
                  "level_no", std::to_string(CustomSceneManager::CurrentLevelData()->order))});
}

void FacebookSDKManager::SendLevelStart() {
    Send("level_start");
}
void FacebookSDKManager::SendBooster() {
    Send("booster");
}
void FacebookSDKManager::SendInter() {
    Send("inter");
}
void FacebookSDKManager::SendRewarded() {
    Send("rewarded");
}

void FacebookSDKManager::TrackLevel(int levelNo) {
    // Level 5 sends "level_5"; level 4 is no milestone and sends nothing.
    if (IsLevelMilestone(levelNo)) {
        Send("level_" + std::to_string(levelNo));
    }
}
