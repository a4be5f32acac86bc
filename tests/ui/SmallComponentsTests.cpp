/*
 * Checks several small components, each in a scene or on objects built by its test: the coin
 * counter, the policy popup, a held button, timed removal, a sound played on enabling, and an
 * alpha helper. Objects that react to being enabled are put together while inactive, so that they
 * start with all their parts in place. Timed behaviour is checked by stepping frames of a known
 * length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/MorDataManager.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/ui/RectTransform.h"
#include "progression/CurrencyManager.h"
#include "services/Preload.h"
#include "ui/CoinStorePopup.h"
#include "ui/ControllerButton.h"
#include "ui/DestroyLater.h"
#include "ui/MenuScene.h"
#include "ui/MorColor.h"
#include "ui/PlayOnEnable.h"
#include "ui/PolicyPopup.h"

namespace {

class SmallComponentsTest : public MenuSceneTest {
protected:
    // The value a text shows after each frame.
    static std::vector<std::string> ShownPerFrame(const stage::Text& text, int frames,
                                                  float frameTime) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the text is read, so entry 0 is the text after the first
            // frame.
            RunFrames(1, frameTime);
            shown.push_back(text.text());
        }
        return shown;
    }
};

// Frames of 1/32 s, exact in binary, so that waits of 1/8 s end on a frame.
TEST_F(SmallComponentsTest, CoinCounterCountsUpInASecondAndDropsAtOnce) {
    constexpr float Frame = 1.0f / 32.0f;
    CurrencyManager::SetCoinNumber(50);
    stage::Object& counter = stage::Object::Create("Counter");
    // The counter stays inactive until its text is assigned. Enabling it then shows the balance of
    // 50 at once, without counting up from zero.
    counter.SetActive(false);
    counter.AddComponent<stage::RectTransform>();
    auto& text = counter.AddComponent<stage::Text>();
    counter.AddComponent<CoinStorePopup>().coinNumberText = &text;
    counter.SetActive(true);
    EXPECT_EQ(text.text(), "50");

    CurrencyManager::SetCoinNumber(58);
    const std::vector<std::string> shown = ShownPerFrame(text, 40, Frame);
    // 50 to 57 for 1/8 s each (4 frames), then 58 from one second on.
    for (int value = 50; value < 58; ++value) {
        // The eight steps from 50 to 58 share one second, 1/8 s each, which is four frames of 1/32
        // s. The values 50 to 57 fill entries 0 to 31, and 58 starts at entry 32.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), std::to_string(value)), 4) << value;
    }
    EXPECT_EQ(shown[32], "58");

    CurrencyManager::SetCoinNumber(35);
    RunFrames(1, Frame);
    EXPECT_EQ(text.text(), "35");

    // A long count keeps to its second, through the values its time reaches.
    CurrencyManager::SetCoinNumber(10035);
    const std::vector<std::string> counted = ShownPerFrame(text, 33, Frame);
    // The first frame shows the start of the count, so entry 16 is 16/32 s in: half of 10000 is
    // added to 35, giving 5035. The count skips values instead of taking longer.
    EXPECT_EQ(counted[16], std::to_string(35 + 10000 / 2));  // half way at half time
    EXPECT_EQ(counted[32], "10035");
}

TEST_F(SmallComponentsTest, PolicyAcceptSavesAndClosesAndTheLinksOpenInOrder) {
    std::vector<std::string> opened;
    stage::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    stage::Object* popup = stage::Resources::Instantiate("PolicyPopup");
    ASSERT_NE(popup, nullptr);
    RunFrames(1);
    PolicyPopup& policy = *popup->GetComponent<PolicyPopup>();

    // A single press opens both links, the privacy policy first.
    policy.policyButton->onClick().Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://skyrope.morva.games/privacy-policy",
                                                "https://skyrope.morva.games/terms"}));
    policy.acceptButton->onClick().Invoke();
    // The restart makes the next check read the saved answer, not one still held in memory.
    ShellAssets::Restart();
    EXPECT_TRUE(Preload::PolicyAccepted());
    // The popup is still present 0.1 s after the press and gone by 0.3 s, so it closes over time
    // and not at once.
    RunFrames(5);  // 0.1 s
    EXPECT_NE(stage::World::Find("PolicyPopup"), nullptr);
    RunFrames(10);
    EXPECT_EQ(stage::World::Find("PolicyPopup"), nullptr);
    // The opener refers to the local list above, so it must be removed before the list goes out of
    // scope.
    stage::Application::SetUrlOpener({});
}

TEST_F(SmallComponentsTest, ControllerButtonShrinksItsIconWhileHeld) {
    stage::Object& control = stage::Object::Create("Control");
    control.AddComponent<stage::RectTransform>();
    auto& icon = control.AddComponent<stage::Image>();
    auto& button = control.AddComponent<ControllerButton>();
    button.buttonIcon = &icon;
    // The pointer handlers are called directly, so no frame has to run: the icon's scale must
    // change within the call itself.
    button.OnPointerDown({});
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(icon.transform().localScale(), stage::Vector3(0.9f, 0.9f, 0.9f));
    button.OnPointerUp({});
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(icon.transform().localScale(), stage::Vector3::one());
}

TEST_F(SmallComponentsTest, DestroyLaterRemovesItsObjectAfterItsLifeTime) {
    stage::Object& spark = stage::Object::Create("Spark");
    spark.AddComponent<DestroyLater>().lifeTime = 0.5f;
    // The object is still there at 0.4 s and gone at 0.6 s, either side of its life time of 0.5 s.
    RunFrames(20);  // 0.4 s
    EXPECT_NE(stage::World::Find("Spark"), nullptr);
    RunFrames(10);
    EXPECT_EQ(stage::World::Find("Spark"), nullptr);
}

TEST_F(SmallComponentsTest, PlayOnEnableStaysSilentWhileSoundIsOff) {
    stage::Object& chime = stage::Object::Create("Chime");
    chime.SetActive(false);
    auto& source = chime.AddComponent<stage::AudioSource>();
    // With play on awake off, the source cannot start by itself, so any playing seen below comes
    // from PlayOnEnable.
    source.SetPlayOnAwake(false);
    source.SetClip(
        std::make_shared<stage::AudioClip>("chime", "chime", stage::AudioFileInfo{100, 1, 500}));
    chime.AddComponent<PlayOnEnable>();

    SoundManager::SetSoundOn(false);
    chime.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    // Enabling is the trigger, so the object must be switched off and on again before the changed
    // sound setting can have an effect.
    chime.SetActive(false);
    SoundManager::SetSoundOn(true);
    chime.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // The pitch is checked only as a range, from 0.9 to 1.1.
    EXPECT_GE(source.pitch(), 0.9f);
    EXPECT_LE(source.pitch(), 1.1f);
}

// This needs no scene or fixture, since the helper only turns one colour value into another.
TEST(MorColorTest, ChangeAlphaKeepsTheColour) {
    const stage::Color changed = MorColor::ChangeAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.25f);
    EXPECT_EQ(changed, stage::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
