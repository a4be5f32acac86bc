/*
 * Checks when the rate us popup is due and what rating or closing it leaves behind. Two memories
 * decide this: the last shown level, which lasts for one run, and the clicked flag, which is
 * saved. The tests reset the first to stand for a new run and restart the assets to prove the
 * second was stored. Links are caught by an opener instead of leaving the game.
 */
#include "ui/RateUsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MorDataManager.h"
#include "framework/MorPopup.h"
#include "platform/core/Application.h"
#include "ui/PopupScene.h"

namespace {

class RateUsPopupTest : public PopupSceneTest {
protected:
    void SetUp() override {
        PopupSceneTest::SetUp();
        // The last shown level is static and would carry over from an earlier test; -1 matches no
        // level used here.
        RateUsPopup::SetLastShownLevel(-1);  // a fresh run of the game
        stage::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        stage::Application::SetUrlOpener({});
        PopupSceneTest::TearDown();
    }

    std::vector<std::string> opened;
};

TEST_F(RateUsPopupTest, IsDueOnlyOnItsLevels) {
    struct Case {
        int level;
        bool due;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{14, false}, Case{15, true},
                         Case{16, false}, Case{50, true}, Case{70, true}, Case{71, false}}) {
        PlayLevel(c.level);
        EXPECT_EQ(RateUsPopup::ShowRateUs(), c.due) << "level " << c.level;
    }
}

TEST_F(RateUsPopupTest, IsOfferedOncePerLevelNumberInARun) {
    PlayLevel(0);
    // Opening the popup is what records the level as shown, with no button pressed.
    Open<RateUsPopup>("templates/RateUsPopup");
    EXPECT_EQ(RateUsPopup::LastShownLevel(), 0);
    EXPECT_FALSE(RateUsPopup::ShowRateUs());  // replaying level 0 in the same run
    PlayLevel(15);
    EXPECT_TRUE(RateUsPopup::ShowRateUs());
    PlayLevel(0);
    RateUsPopup::SetLastShownLevel(-1);  // the game starts again
    EXPECT_TRUE(RateUsPopup::ShowRateUs());
}

TEST_F(RateUsPopupTest, RatingOpensTheStoreClosesAndIsNeverDueAgain) {
    PlayLevel(15);
    RateUsPopup& popup = Open<RateUsPopup>("templates/RateUsPopup");
    const stage::Ref<stage::Object> object(popup.object());
    RunFrames(15);
    popup.rateUsButton->OnPointerClick({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("id="), std::string::npos);
    EXPECT_TRUE(popup.GetComponent<Morva::MorPopup>()->removed());
    ShellAssets::Restart();  // the flag was saved
    EXPECT_TRUE(RateUsPopup::Clicked());
    // With the run's memory cleared, only the saved flag can still keep the popup from being due
    // on these levels.
    RateUsPopup::SetLastShownLevel(-1);
    for (const int level : {0, 15, 50, 70}) {
        PlayLevel(level);
        EXPECT_FALSE(RateUsPopup::ShowRateUs()) << level;
    }
    RunFrames(30);
    EXPECT_FALSE(object);
}

TEST_F(RateUsPopupTest, ClosingWithoutRatingPromisesNothing) {
    PlayLevel(50);
    Morva::MorPopup& window =
        *Open<RateUsPopup>("templates/RateUsPopup").GetComponent<Morva::MorPopup>();
    RunFrames(15);
    ASSERT_FALSE(window.closeButtons.empty());
    for (const auto& close : window.closeButtons) {
        close->OnPointerClick({});
    }
    RunFrames(30);
    EXPECT_FALSE(RateUsPopup::Clicked());
    EXPECT_TRUE(opened.empty());
    // A different due level is used because level 50 has already been shown in this run.
    PlayLevel(70);
    EXPECT_TRUE(RateUsPopup::ShowRateUs());
}

}  // namespace
