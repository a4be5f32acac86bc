#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "platform/services/ScriptedAdsProvider.h"
#include "services/AdjustSDKManager.h"
#include "services/ServiceProviders.h"
#include "services/ShellScene.h"
#include "support/RecordingAnalytics.h"

// The services on the shell's fixture with the build settings they need, a scripted ads network
// and analytics services that record what they are sent.
class ServicesTest : public ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        stage::ProjectSettings::Apply({{"build",
                                        {{"AndInterId", "1111111111111111"},
                                         {"AndRewardedId", "2222222222222222"},
                                         {"AndBannerId", "3333333333333333"},
                                         {"MaxSDKKey", "key"},
                                         {"AdjustAppToken", "abcdefabcdef"},
                                         {"AdjustInterToken", "inter1"},
                                         {"AdjustRewardedToken", "rewa01"},
                                         {"AdjustLevel0Token", "level0"},
                                         {"AdjustLevel1Token", "level1"},
                                         {"AdjustLevel3Token", "level3"},
                                         {"AdjustLevel5Token", "level5"},
                                         {"AdjustLevel8Token", "level8"},
                                         {"AdjustLevel10Token", "lvl010"},
                                         {"AdjustLevel30Token", "lvl030"},
                                         {"AdjustLevel50Token", "lvl050"},
                                         {"AdjustLevel70Token", "lvl070"},
                                         {"AdjustLevel100Token", "lvl100"}}}});
        ServiceProviders::SetAdsFactory([this](MorEditorAdsManager&) {
            auto made = std::make_unique<stage::ScriptedAdsProvider>(script);
            ads = made.get();
            return made;
        });
        ServiceProviders::SetAnalyticsFactory(
            [this](const std::string& service, const std::map<std::string, std::string>&) {
                return std::make_unique<RecordingAnalytics>(service, sent, analyticsStatus);
            });
        AdjustSDKManager::StopService();
    }
    void TearDown() override {
        AdjustSDKManager::StopService();
        ServiceProviders::ResetFactories();
        stage::ProjectSettings::Apply(nlohmann::json::object());
        ShellSceneTest::TearDown();
    }

    stage::AdsScript script;                    // for the next ads network made
    stage::ScriptedAdsProvider* ads = nullptr;  // the one made
    std::vector<std::string> sent;              // every analytics event, in order
    int analyticsStatus = 0;                    // what the analytics services answer at start-up
};
