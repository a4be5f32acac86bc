/*
 * Checks how a ScriptedAdsProvider reads its JSON script and when it reports a failed show.
 * ParseScript returns the script or, for a mistake, nothing plus an error text that says what was
 * wrong. Shows are driven by hand: a call asks for one, and Update delivers its event.
 */
#include "platform/services/ScriptedAdsProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using stage::ScriptedAdsProvider;

TEST(ScriptedAdsProviderTest, AScriptSetsOnlyWhatItNames) {
    std::string error;
    const auto script = ScriptedAdsProvider::ParseScript(
        R"({"interstitial": {"fillSeconds": 2, "displayFailures": 1},
            "rewarded": {"watched": false, "rewardBeforeHidden": false}, "revenue": 0.5})",
        error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_FLOAT_EQ(script->interstitial.fillSeconds, 2.0f);
    EXPECT_EQ(script->interstitial.displayFailures, 1);
    // Not in the script, so it keeps its default, as showSeconds does below.
    EXPECT_EQ(script->interstitial.loadFailures, 0);
    EXPECT_FALSE(script->rewarded.watched);
    EXPECT_FALSE(script->rewarded.rewardBeforeHidden);
    EXPECT_FLOAT_EQ(script->rewarded.showSeconds, 1.0f);
    EXPECT_DOUBLE_EQ(script->revenue, 0.5);
}

TEST(ScriptedAdsProviderTest, AMistakenScriptIsRefusedSayingWhere) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Empty text and a valid JSON array get the same refusal, since the top level must be an
    // object. A count of 1.5 is refused because failures are whole numbers.
    for (const Case& c : {Case{"", "not a JSON object"}, Case{"[1]", "not a JSON object"},
                          Case{R"({"banner": {}})", "'banner'"},
                          Case{R"({"rewarded": 3})", "rewarded: an advert kind is not an object"},
                          Case{R"({"rewarded": {"watched": "yes"}})",
                               "rewarded: unknown or mistyped entry 'watched'"},
                          Case{R"({"interstitial": {"loadFailures": 1.5}})", "'loadFailures'"}}) {
        std::string error;
        EXPECT_FALSE(ScriptedAdsProvider::ParseScript(c.json, error).has_value()) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << ": " << error;
    }
}

// Events never come from inside a call: a show that fails reports at the next update.
TEST(ScriptedAdsProviderTest, AShowWithNothingLoadedFailsAtTheNextUpdate) {
    ScriptedAdsProvider ads;
    int failed = 0;
    ads.rewarded.displayFailed.Subscribe([&failed](const std::string&) { ++failed; });
    ads.ShowRewarded("unit");
    EXPECT_EQ(failed, 0);
    // No time has to pass: an update of 0 seconds is enough to deliver the failure.
    ads.Update(0.0f);
    EXPECT_EQ(failed, 1);
}

}  // namespace
