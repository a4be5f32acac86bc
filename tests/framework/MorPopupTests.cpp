/*
 * Drives popups frame by frame through their entrance, rest and exit, and reads the panel's scale
 * or position at chosen moments. The fixture builds a small object tree for a popup, and the tests
 * then run frames of a known length so that the animation's progress can be worked out by hand.
 * Closing may come from Remove or from a close button, and both lead to the same single exit,
 * which ends with the object destroyed. The count of active popups is shared by all popups, so the
 * test that reads it resets it first.
 */
#include "framework/MorPopup.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using Morva::MorEasing;
using Morva::MorPopup;
using Type = MorPopup::AnimationType;

// A popup as a template makes it: a canvas of 1080 x 1920 units (the reference size on the
// default portrait screen), a panel resting at `rest`, and two close buttons inside.
class MorPopupTest : public EngineTest {
protected:
    MorPopup& MakePopup(Type type = Type::Scale, stage::Vector2 rest = {0.0f, 0.0f},
                        int sortingOrder = 1) {
        // The batch lives until the function returns, so the container, type, order and buttons
        // below are in place when the popup wakes.
        stage::World::Batch batch;  // fields are set before anything wakes, as loading does
        stage::Object& root = stage::Object::Create("Popup");
        root.AddComponent<stage::RectTransform>();
        root.AddComponent<stage::Canvas>();
        root.AddComponent<stage::CanvasScaler>();
        stage::Object& panel = stage::Object::Create("Panel", &root.transform());
        auto& panelRect = panel.AddComponent<stage::RectTransform>();
        panelRect.SetAnchoredPosition(rest);
        auto& popup = root.AddComponent<MorPopup>();
        popup.container = panelRect;
        popup.animationType = type;
        popup.sortingOrder = sortingOrder;
        for (const char* name : {"Close", "Cross"}) {
            stage::Object& button = stage::Object::Create(name, &panel.transform());
            button.AddComponent<stage::RectTransform>();
            popup.closeButtons.emplace_back(button.AddComponent<stage::Button>());
        }
        return popup;
    }
    static float PanelScale(const MorPopup& popup) {
        return popup.container->transform().localScale().x;
    }
    static stage::Vector2 PanelPosition(const MorPopup& popup) {
        return popup.container->anchoredPosition();
    }
    // Calls the click handler directly with a default-made event, so no pointer position or canvas
    // hit is involved.
    static void Press(stage::Button& button) { button.OnPointerClick({}); }
};

TEST_F(MorPopupTest, DefaultPopupGrowsInAndShrinksOutThenIsDestroyedBeforeTheCallback) {
    MorPopup& popup = MakePopup();
    // The reference is tested after the object is gone, when `popup` itself may no longer be
    // touched.
    stage::Ref<stage::Object> object(popup.object());
    RunFrames(1, 0.05f);  // first frame: the entrance starts and has run one step
    EXPECT_FLOAT_EQ(PanelScale(popup), 0.0f);
    // One step of 0.05 s is a quarter of the way, so the entrance lasts 0.2 s.
    RunFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(PanelScale(popup), 0.25f * 0.25f);  // SmoothStart2 at a quarter
    RunFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f);

    int completions = 0;
    bool destroyingAtCallback = false;
    popup.Remove([&] {
        ++completions;
        destroyingAtCallback = object->IsDestroying();
    });
    EXPECT_TRUE(popup.removed());
    EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f);
    // The exit is at its start when Remove returns; two steps of 0.05 s then bring it to 0.1 of
    // 0.2 s.
    RunFrames(2, 0.05f);
    EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f - 0.25f);  // SmoothStart2 at a half, backwards
    EXPECT_EQ(completions, 0);
    // Three more steps carry the exit past 0.2 s. The callback finds the object already marked for
    // destruction, and by the end of the frames the reference is empty.
    RunFrames(3, 0.05f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(destroyingAtCallback);
    EXPECT_FALSE(object);
}

TEST_F(MorPopupTest, ClosesOnceWhateverAsksFirst) {
    MorPopup& popup = MakePopup();
    stage::Ref<stage::Object> object(popup.object());
    RunFrames(12);
    int first = 0;
    int second = 0;
    // The first request starts the exit and its callback is the one that counts. The presses and
    // the second Remove find the popup closing, so they neither restart the exit nor add a
    // callback.
    popup.Remove([&] { ++first; });
    Press(*popup.closeButtons[0]);
    Press(*popup.closeButtons[1]);
    popup.Remove([&] { ++second; });
    for (const auto& button : popup.closeButtons) {
        EXPECT_FALSE(button->interactable());
    }
    RunFrames(20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(object);
}

TEST_F(MorPopupTest, TwoCloseButtonsInTheSameMomentCloseOnce) {
    MorPopup& popup = MakePopup();
    RunFrames(12);
    int later = 0;
    Press(*popup.closeButtons[0]);
    Press(*popup.closeButtons[1]);
    // Here a button began the exit, without a callback of its own; a later Remove still cannot
    // attach one.
    popup.Remove([&] { ++later; });
    RunFrames(20);
    EXPECT_EQ(later, 0);
}

TEST_F(MorPopupTest, ClosingDuringTheEntranceLeavesOnlyTheExitMoving) {
    MorPopup& popup = MakePopup();
    RunFrames(2, 0.05f);
    popup.Remove();
    const float atRemove = PanelScale(popup);
    EXPECT_FLOAT_EQ(atRemove, 1.0f);  // the exit starts from full size
    // One step into the exit the scale is 1 - 0.0625. An entrance still running would be at half
    // its time and write 0.5 * 0.5 = 0.25 to the same panel.
    RunFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f - 0.25f * 0.25f);
}

// Slides start at one canvas size off screen, measured from the canvas's centre (absolute
// values), and leave along the same path.
struct SlideCase {
    Type type;
    stage::Vector2 rest;
    stage::Vector2 offScreen;
};

class MorPopupSlideTest : public MorPopupTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MorPopupSlideTest, EntersFromOffScreenAndLeavesTheSameWay) {
    const SlideCase& slide = GetParam();
    MorPopup& popup = MakePopup(slide.type, slide.rest);
    // The entrance starts in the first frame, so an ease set after MakePopup still takes effect.
    popup.animationEase = MorEasing::Ease::Linear;
    RunFrames(1, 0.05f);
    EXPECT_EQ(PanelPosition(popup), slide.offScreen);
    // Two more steps make 0.1 of 0.2 s, half of a linear slide. From the top that is (1920 + 200)
    // / 2 = 1060.
    RunFrames(2, 0.05f);
    const stage::Vector2 halfway = (slide.offScreen + slide.rest) * 0.5f;
    EXPECT_NEAR(PanelPosition(popup).x, halfway.x, 1e-3f);
    EXPECT_NEAR(PanelPosition(popup).y, halfway.y, 1e-3f);
    RunFrames(3, 0.05f);
    // The end of the slide must hit the resting place exactly, whereas the halfway point may carry
    // rounding from the added frame times.
    EXPECT_EQ(PanelPosition(popup), slide.rest);

    stage::Vector2 atClose;
    // The position is taken inside the callback because the popup is destroyed soon after and
    // cannot be asked later.
    popup.Remove([&] { atClose = PanelPosition(popup); });
    EXPECT_EQ(PanelPosition(popup), slide.rest);
    RunFrames(6, 0.05f);
    EXPECT_EQ(atClose, slide.offScreen);
}

// Three panels rest off centre to show that only the sliding axis changes and that its start
// ignores the rest: from the top it is 1920, not 200 + 1920.
INSTANTIATE_TEST_SUITE_P(
    AllSides, MorPopupSlideTest,
    ::testing::Values(SlideCase{Type::SlideFromBottom, {0.0f, 0.0f}, {0.0f, -1920.0f}},
                      SlideCase{Type::SlideFromTop, {30.0f, 200.0f}, {30.0f, 1920.0f}},
                      SlideCase{Type::SlideFromLeft, {30.0f, 200.0f}, {-1080.0f, 200.0f}},
                      SlideCase{Type::SlideFromRight, {30.0f, 200.0f}, {1080.0f, 200.0f}}));

TEST_F(MorPopupTest, GivesItsCanvasTheSortingOrder) {
    // The order is already on the canvas when MakePopup returns, with no frame run.
    EXPECT_EQ(MakePopup().canvas()->sortingOrder(), 1);
    EXPECT_EQ(MakePopup(Type::Scale, {}, 7).canvas()->sortingOrder(), 7);
}

TEST_F(MorPopupTest, ActivePopupNumberCountsEnabledPopups) {
    // The number is static and may hold a count left by earlier popups.
    MorPopup::SetActivePopupNumber(0);
    MorPopup& first = MakePopup();
    MorPopup& second = MakePopup();
    EXPECT_EQ(MorPopup::ActivePopupNumber(), 2);
    // Switching off the object and switching off the component both lower the count: 2, then 1,
    // back to 2, then 1 again once `first` is disabled.
    second.object().SetActive(false);
    EXPECT_EQ(MorPopup::ActivePopupNumber(), 1);
    second.object().SetActive(true);
    first.SetEnabled(false);
    EXPECT_EQ(MorPopup::ActivePopupNumber(), 1);
    // Destruction takes `second` out of the count as well, which leaves 0 because `first` is still
    // disabled.
    second.Remove();
    RunFrames(20);
    EXPECT_EQ(MorPopup::ActivePopupNumber(), 0);
}

TEST_F(MorPopupTest, AnUnknownAnimationTypeShowsThePanelWhereItRests) {
    // 9 is cast to the enum to stand for a type the popup has no animation for.
    MorPopup& popup = MakePopup(static_cast<Type>(9), {10.0f, 20.0f});
    stage::Ref<stage::Object> object(popup.object());
    RunFrames(1);
    EXPECT_EQ(PanelPosition(popup), stage::Vector2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f);
    int completions = 0;
    popup.Remove([&] { ++completions; });
    EXPECT_EQ(completions, 1);  // nothing to play: the exit is over at once
    // The callback came within Remove, but the object itself needs a frame to go.
    RunFrames(1);
    EXPECT_FALSE(object);
}

}  // namespace
