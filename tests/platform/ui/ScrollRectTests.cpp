/*
 * Checks dragging, clamping, spring-back and normalized positions of a vertical list in a masked
 * viewport. Tests feed mouse moves frame by frame and read the content's anchored y, which is the
 * scroll offset: 0 at the top and 1000 - 400 = 600 at the bottom. The normalized position runs the
 * other way, from 1 at the top to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using stage::ScrollRect;
using stage::Vector2;

namespace {

// A 400 x 400 viewport at (100, 100) on screen holding a list 1000 high, pinned to its top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeEventSystem();
        auto& canvas = MakeCanvas("Menu");
        auto& view =
            MakeImage("View", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
        view.object().AddComponent<stage::RectMask2D>();
        scroll = &view.object().AddComponent<ScrollRect>();
        content = &MakeElement("Content", view.transform(),
                               {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        scroll->SetContent(content);
        // The button fills the list's top 100 pixels, so at rest it covers y 400 to 500 on screen
        // and (300, 450) hits it.
        item = &MakeButton("Item", content->transform(),
                           {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
        RunFrames(1);
    }

    float ListY() const { return content->anchoredPosition().y; }

    // Past the drag threshold first, then `by` more.
    void Drag(Vector2 from, float by) {
        // The first move of 20 only starts the drag and does not scroll, so the list follows `by`
        // alone. The button stays down, and the caller has to end the drag with MouseUp.
        MouseDown(from);
        MouseMove({from.x, from.y + (by > 0 ? 20.0f : -20.0f)});
        MouseMove({from.x, from.y + (by > 0 ? 20.0f : -20.0f) + by});
    }

    ScrollRect* scroll = nullptr;
    stage::RectTransform* content = nullptr;
    stage::Button* item = nullptr;
};

TEST_F(ScrollRectTest, ClampedListsStopAtTheirEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    Drag({300, 300}, 300);
    EXPECT_FLOAT_EQ(ListY(), 300);
    // From y 620 to 1400 is 780 more, which would give 1080 without the clamp.
    MouseMove({300, 1400});
    EXPECT_FLOAT_EQ(ListY(), 600) << "the list's bottom reached the viewport's";
    MouseUp({300, 1400});
    RunFrames(5);
    EXPECT_FLOAT_EQ(ListY(), 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    Drag({300, 300}, -900);
    // Releases where the drag ended, 300 - 20 - 900 = -620, so that the release adds no movement
    // of its own.
    MouseUp({300, -620});
    EXPECT_FLOAT_EQ(ListY(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ElasticListsGiveWayHalfAsFarAndSpringBack) {
    Drag({300, 300}, -200);  // pulled down past its top
    // The give shrinks with distance: 200 past the end in a 400 viewport moves the list about
    // 66.7.
    EXPECT_NEAR(ListY(), -200.0f * 400.0f / (400.0f + 200.0f) * 0.5f, 0.01f);
    MouseUp({300, 80});
    RunFrames(15);
    EXPECT_FLOAT_EQ(ListY(), 0);
}

TEST_F(ScrollRectTest, ScrollingTakesThePressFromTheButtonUnderTheFinger) {
    int clicks = 0;
    item->onClick().Subscribe([&] { ++clicks; });
    MouseDown({300, 450});
    EXPECT_TRUE(item->isPressed());
    MouseMove({300, 470});
    EXPECT_FALSE(item->isPressed());
    // The release is over the button again, yet the press was lost to the drag and must not become
    // a click.
    MouseUp({300, 450});
    EXPECT_EQ(clicks, 0);

    Click({300, 450});
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(ScrollRectTest, AShortListRestsAtTheTop) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    content->SetSizeDelta({0, 200});
    content->SetAnchoredPosition({0, 150});
    RunFrames(1);
    // At 200 high the list is shorter than the viewport and has no scroll range, so the frame
    // takes the offset of 150 back to 0. The normalized position then reads 0, not 1 as at the top
    // of a long list.
    EXPECT_FLOAT_EQ(ListY(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheList) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter of the way up from the bottom is (1 - 0.25) * 600 = 450.
    EXPECT_FLOAT_EQ(ListY(), 450);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

}  // namespace
