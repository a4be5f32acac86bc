/*
 * Tests how the game settles on a language and looks up its texts. The language comes from a saved
 * choice or, on the first request, from the system language, and falls back to English. Texts are
 * found by key in a fixture table and may have parameters filled in. The system language is shared
 * by the whole process, so the fixture stores it before each test and puts it back afterwards.
 */
#include "services/Localizer.h"

#include <gtest/gtest.h>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "services/NotificationManager.h"
#include "services/ShellScene.h"

namespace {

class LocalizerTest : public ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        previousLanguage_ = stage::Application::SystemLanguage();
    }
    void TearDown() override {
        stage::Application::SetSystemLanguage(previousLanguage_);
        ShellSceneTest::TearDown();
    }

private:
    std::string previousLanguage_;
};

TEST_F(LocalizerTest, LanguageIsFixedByTheFirstRequest) {
    // Polish is not among the supported codes, so the first request settles on "en" and that
    // choice is stored. After the save and restart, the new system language no longer matters.
    stage::Application::SetSystemLanguage("pl");
    EXPECT_EQ(Localizer::GetText("GREETING"), "Hello\nworld");
    ASSERT_TRUE(Morva::MorDataManager::Save());

    ShellAssets::Restart();
    stage::Application::SetSystemLanguage("fr");
    EXPECT_EQ(Localizer::LanguageCode(), "en");
}

TEST_F(LocalizerTest, SystemLanguagesMapToTheTwelveCodes) {
    for (const std::string& code : Localizer::LanguageCodes()) {
        EXPECT_EQ(Localizer::GetLanguageCode(code), code);
    }
    EXPECT_EQ(Localizer::GetLanguageCode("pl"), "en");
    EXPECT_EQ(Localizer::GetLanguageCode(""), "en");
}

TEST_F(LocalizerTest, FillsParametersInTurnAsPlainText) {
    Localizer::SetLanguageCode("en");
    // Each "%s" takes the next parameter. With too few, the rest stay as they are; surplus ones
    // are ignored. Inserted text is not searched again, so a parameter "%s" does not swallow the
    // "10" after it.
    EXPECT_EQ(Localizer::GetText("LEVEL_OF", {"3", "10"}), "Level 3 of 10");
    EXPECT_EQ(Localizer::GetText("LEVEL_OF", {"3"}), "Level 3 of %s");
    EXPECT_EQ(Localizer::GetText("LEVEL_OF", {"%s", "10"}), "Level %s of 10");
    EXPECT_EQ(Localizer::GetText("LEVEL_OF", {"1", "2", "3"}), "Level 1 of 2");
    // A key must match as a whole: "LEVEL" does not find "LEVEL_OF" and comes back marked with
    // "[W]".
    EXPECT_EQ(Localizer::GetText("LEVEL"), "[W]LEVEL");
}

TEST_F(LocalizerTest, ReadsTheChosenLanguageAndEnglishForOneWithoutAColumn) {
    Localizer::SetLanguageCode("tr");
    EXPECT_EQ(Localizer::GetText("GREETING"), "Merhaba,dunya");
    Localizer::SetLanguageCode("ko");  // the fixture table has no Korean column
    EXPECT_EQ(Localizer::GetText("GREETING"), "Hello\nworld");
}

TEST_F(LocalizerTest, NotificationTextsCycleThroughThree) {
    Localizer::SetLanguageCode("en");
    // 4 leaves remainder 1 when divided by 3, so the text with number 1 is read. Number 0 has no
    // entry in the fixture table and returns its marked key.
    EXPECT_EQ(NotificationManager::GetNotificationText(4), "Come back");
    EXPECT_EQ(NotificationManager::GetNotificationText(0), "[W]NOTIFICATION_0");
}

}  // namespace
