/*
 * Surrounds each derived test with made-up build settings and with ads and analytics providers
 * made by the test's own factories. Set-up builds upwards: engine and scene registrations, then
 * the settings, then the factories. Tear-down takes the same layers off in reverse, so services
 * are stopped while the settings and the engine are still in place.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "services/ShellScene.h"
#include "support/ScriptedServices.h"

// The services on the shell's fixture with the build settings they need, a scripted ads network
// and analytics services that record what they are sent.
class ServicesTest : public ShellSceneTest, protected ScriptedServices {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        // The values all differ, so a recorded event shows which token was used: "lvl010" can only
        // come from AdjustLevel10Token.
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
        Install();
    }
    void TearDown() override {
        // The factories capture a pointer to this fixture, so they have to be reset before it is
        // destroyed; the running services are stopped first because their recorders write into its
        // list.
        Uninstall();
        stage::ProjectSettings::Apply(nlohmann::json::object());
        ShellSceneTest::TearDown();
    }
};
