/*
 * Drives the hidden developer window as a user would: taps on the main menu open it, a password
 * logs the device in, and typed lines run commands. The helpers build on each other: Tap feeds
 * TapTheSequence, OpenWindow adds a known password, and LoggedInWindow enters it. They need a
 * scene open first, so the tests begin with Open("MainMenu"). ShellAssets::Restart stands for a
 * new run of the game and shows what was really stored.
 */
#include "services/DevWindow.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/Md5.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "progression/CurrencyManager.h"
#include "progression/DudeSkinManager.h"
#include "progression/LevelDataManager.h"
#include "services/BuildSettings.h"
#include "services/DevConsole.h"
#include "ui/MenuScene.h"

using Morva::MorDataManager;

namespace {

constexpr auto Skyrun = LevelListData::Type::Skyrun;

class DevWindowTest : public MenuSceneTest {
protected:
    // Input is installed after the base set-up and then reset, so no press from an earlier test
    // counts as part of a tap sequence.
    void SetUp() override {
        MenuSceneTest::SetUp();
        stage::InstallInput();
        stage::Input::Reset();
    }
    void TearDown() override {
        stage::Input::Reset();
        // The notification test leaves the application quitting, and that state is not tied to the
        // fixture, so it has to be cleared here.
        stage::Application::ClearQuit();
        MenuSceneTest::TearDown();
    }

    static DevWindow* Window() { return stage::World::FindObjectOfType<DevWindow>(); }

    // One tap at view coordinates (0 to 1 across and up), pressed for a frame and let go.
    static void Tap(float x, float y) {
        stage::Input::FeedMousePosition({x * static_cast<float>(stage::Screen::width()),
                                         y * static_cast<float>(stage::Screen::height())});
        stage::Input::FeedMouseButton(0, true);
        // The press and the release each get a frame of their own; fed within one frame, the press
        // could be gone before anything had looked at it.
        RunFrames(1);
        stage::Input::FeedMouseButton(0, false);
        RunFrames(1);
    }
    // Taps the build's sequence on the upper half.
    static void TapTheSequence() {
        for (const char side : BuildSettings::Text(DevWindow::TapSequenceSetting)) {
            // 'L' lands a quarter of the way across and any other letter three quarters, both at
            // 0.8 of the height, well inside the upper half.
            Tap(side == 'L' ? 0.25f : 0.75f, 0.8f);
        }
    }

    // A window opened with the test password "sesame".
    DevWindow& OpenWindow() {
        TapTheSequence();
        DevWindow* window = Window();
        EXPECT_NE(window, nullptr);
        // The window compares digests, so the test puts in the digest of a password it knows and
        // does not depend on the one in the build.
        window->password = stage::Md5::HexUpper("sesame");
        return *window;
    }
    static std::string Type(DevWindow& window, const std::string& line) {
        // Clearing first means the returned text comes from this line alone. Send must also empty
        // the field, whether or not the line was accepted.
        window.ClearOutput();
        window.commandField->SetText(line);
        window.Send();
        EXPECT_EQ(window.commandField->text(), "");
        return window.outputText->text();
    }
    DevWindow& LoggedInWindow() {
        DevWindow& window = OpenWindow();
        Type(window, "sesame");
        return window;
    }
};

TEST_F(DevWindowTest, TheBuildKeepsOnlyADigestOfThePassword) {
    // An MD5 digest is 128 bits, which makes 32 hex digits, here in upper case as HexUpper writes
    // them.
    EXPECT_TRUE(std::regex_match(BuildSettings::Text(DevWindow::PasswordDigestSetting),
                                 std::regex("[0-9A-F]{32}")));
}

TEST_F(DevWindowTest, OnlyTheWholeTapSequenceOnTheUpperHalfOpensTheWindow) {
    Open("MainMenu");
    const std::string sequence = BuildSettings::Text(DevWindow::TapSequenceSetting);
    // The steps below split the sequence into its first three and last three taps, so its length
    // has to be six.
    ASSERT_EQ(sequence.size(), 6u);
    const auto tapSide = [](char side, float y) { Tap(side == 'L' ? 0.25f : 0.75f, y); };
    // Three right taps, then one on the lower half: broken, nothing opens even when the rest
    // follows.
    for (size_t i = 0; i < 3; ++i) {
        tapSide(sequence[i], 0.8f);
    }
    tapSide(sequence[3], 0.2f);
    for (size_t i = 3; i < 6; ++i) {
        tapSide(sequence[i], 0.8f);
    }
    EXPECT_EQ(Window(), nullptr);
    Tap(0.5f, 0.1f);  // whatever those taps began, a lower tap ends it
    // A tap on the wrong side breaks it too.
    tapSide(sequence[0], 0.8f);
    // Takes the opposite of the expected side, whatever the build's sequence is.
    tapSide(sequence[1] == 'L' ? 'R' : 'L', 0.8f);
    EXPECT_EQ(Window(), nullptr);
    // Entered again from its first tap, it opens; closed, it can be opened again.
    TapTheSequence();
    ASSERT_NE(Window(), nullptr);
    Window()->closeButton->onClick().Invoke();
    RunFrames(1);
    EXPECT_EQ(Window(), nullptr);
    TapTheSequence();
    EXPECT_NE(Window(), nullptr);
}

TEST_F(DevWindowTest, APasswordLogsTheDeviceInForGood) {
    Open("MainMenu");
    DevWindow& window = OpenWindow();
    // Until login every line is taken as a password, so even a valid command is refused. The match
    // is case-sensitive and looks at the first word only, which is why "open sesame" fails and
    // "sesame now" works.
    EXPECT_EQ(Type(window, "coin 5"), "Wrong Password\n");
    EXPECT_FALSE(window.IsLoggedIn());
    EXPECT_EQ(Type(window, "Open"), "Wrong Password\n");
    EXPECT_EQ(Type(window, "Sesame"), "Wrong Password\n");
    EXPECT_EQ(Type(window, "open sesame"), "Wrong Password\n");  // only the first word counts
    EXPECT_FALSE(DevWindow::LoggedIn());
    EXPECT_EQ(Type(window, "sesame now"), "Welcome\n");
    EXPECT_TRUE(window.IsLoggedIn());

    // After a restart of the game a new window takes commands at once.
    window.closeButton->onClick().Invoke();
    ShellAssets::Restart();
    Open("MainMenu");
    TapTheSequence();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->IsLoggedIn());
    // This window was never given the test password, so taking the command at once shows that the
    // login came from the store.
    EXPECT_EQ(Type(*Window(), "coin 7"), "Number of Coins set to: 7\n");
}

TEST_F(DevWindowTest, HelpListsTheNineCommandsInOrder) {
    Open("MainMenu");
    DevWindow& window = LoggedInWindow();
    const std::string help =
        "--Help--\n"
        "reset - resets the user data\n"
        "unlock_levels - unlocks all the levels\n"
        "coin <ncoins> - set number of coins to given number\n"
        "data - shows player data\n"
        "firebase_test - toggles firebase test mode\n"
        "max - shows mediation debugger\n"
        "notification_test - sends test notifications\n"
        "console - show debug logs\n"
        "skins - unlocks all skins\n";
    // Upper case makes no difference, and both an empty line and an unknown command print the
    // help.
    for (const char* line : {"help", "HELP", "", "fly away"}) {
        EXPECT_EQ(Type(window, line), help) << line;
    }
}

TEST_F(DevWindowTest, CommandsActOnTheStoreAndSayWhatTheyDid) {
    Open("MainMenu");
    DevWindow& window = LoggedInWindow();
    CurrencyManager::SetCoinNumber(40);
    struct Case {
        const char* line;
        const char* output;
        std::int64_t coins;
    };
    // The cases run in order on the same store. After "COIN 12" the refused amounts must leave 12
    // in place, and the second firebase_test undoes the first.
    const Case cases[] = {
        {"coin 250", "Number of Coins set to: 250\n", 250},
        {"COIN 12", "Number of Coins set to: 12\n", 12},
        {"coin", "coin <ncoins> - set number of coins to given number\n", 12},
        {"coin lots", "coin <ncoins> - set number of coins to given number\n", 12},
        {"coin -5", "coin <ncoins> - set number of coins to given number\n", 12},
        {"firebase_test", "FireBaseTestMode: True\n", 12},
        {"firebase_test", "FireBaseTestMode: False\n", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Type(window, c.line), c.output) << c.line;
        EXPECT_EQ(CurrencyManager::CoinNumber(), c.coins) << c.line;
    }

    EXPECT_EQ(Type(window, "unlock_levels"), "levels unlocked\n");
    for (int level = 0; level < LevelDataManager::GetNumberOfLevels(Skyrun); ++level) {
        EXPECT_EQ(LevelDataManager::GetStarNumber(Skyrun, level), 3) << level;
    }
    EXPECT_EQ(Type(window, "skins"), "All skins are unlocked\n");
    EXPECT_TRUE(DudeSkinManager::GetLockedSkins().empty());
    EXPECT_EQ(Type(window, "data"), MorDataManager::Dump() + "\n");

    // What the commands stored reached the file.
    ShellAssets::Restart();
    EXPECT_EQ(CurrencyManager::CoinNumber(), 12);
    EXPECT_TRUE(DevWindow::LoggedIn());

    EXPECT_EQ(Type(window, "reset"), "reset data\n");
    ShellAssets::Restart();
    // The reset clears the login together with the coins, so the device has to enter the password
    // again.
    EXPECT_FALSE(DevWindow::LoggedIn());
    EXPECT_EQ(CurrencyManager::CoinNumber(), 0);
}

TEST_F(DevWindowTest, NotificationTestQuitsAndConsoleOpensTheLogViewer) {
    Open("MainMenu");
    DevWindow& window = LoggedInWindow();
    EXPECT_EQ(Type(window, "notification_test"), "Notification Test\n");
    EXPECT_TRUE(stage::Application::IsQuitting());

    // The window still takes commands after the quit request. Opening the console closes it, which
    // takes effect by the next frame.
    Type(window, "console");
    RunFrames(1);
    EXPECT_EQ(Window(), nullptr);
    DevConsole* console = stage::World::FindObjectOfType<DevConsole>();
    ASSERT_NE(console, nullptr);
    // Logged after the viewer opened, so it shows that new lines reach the text while the viewer
    // is up.
    stage::Log::Info("a line for the viewer");
    EXPECT_NE(console->text->text().find("a line for the viewer\n"), std::string::npos);
    // It stays through scene loads.
    Open("MainMenu");
    EXPECT_NE(stage::World::FindObjectOfType<DevConsole>(), nullptr);
}

}  // namespace
