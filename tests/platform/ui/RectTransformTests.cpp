/*
 * Checks how anchors, pivot, anchored position and size become a screen rectangle and a Transform
 * position. A table of single elements covers the arithmetic, and the tests after it cover
 * nesting, scaling, reparenting, hit testing and when layout is redone. Some tests ask for a
 * rectangle, while others run frames and read only the Transform, so that the frame's own layout
 * has to do the work. Version counters show when a rectangle was left alone.
 */
#include <gtest/gtest.h>

#include "UiTest.h"

using stage::Rect;
using stage::RectTransform;
using stage::Vector2;

namespace {

// One row of the layout table. Size is the anchor span times the parent's size, plus sizeDelta.
// The pivot lands at its fraction of the way between the anchors, plus anchoredPosition, and that
// point is expectedPosition. The rectangle's lower-left corner is that point minus pivot times
// size.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Rect expectedScreenRect;   // on the 1080 x 1920 canvas
    Vector2 expectedPosition;  // the Transform's, in screen pixels
};

// The last row traced: the anchors span x 270 to 810 and y 0 to 960, so the size is 540 + 20 by
// 960 + 10. Pivot (0, 1) picks the point (270, 960), and the offset moves it to (300, 920). The
// rectangle hangs below it, from y 920 - 970 = -50, so a rectangle may reach off the screen.
const LayoutCase LayoutCases[] = {
    {"CentredFixedSize",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {440, 910, 200, 100},
     {540, 960}},
    {"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20}},
    {"TopRightCorner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     {970, 1850, 100, 50},
     {1070, 1900}},
    {"StretchedWithMargins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {50, 100, 980, 1720},
     {540, 960}},
    {"TopBarStretchedAcross",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -50},
     {0, 200},
     {0, 1670, 1080, 200},
     {540, 1870}},
    {"PivotAtRightEdge",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {1, 0},
     {0, 0},
     {200, 100},
     {340, 960, 200, 100},
     {540, 960}},
    {"AnchorsApartPivotOffCentre",
     {0.25f, 0},
     {0.75f, 0.5f},
     {0, 1},
     {30, -40},
     {20, 10},
     {300, -50, 560, 970},
     {300, 920}},
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleAndTheTransformInScreenPixels) {
    const LayoutCase& c = GetParam();
    auto& canvas = MakeCanvas("Canvas");
    auto& rect = MakeElement("Element", canvas.transform(),
                             {c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta});
    const Rect screen = rect.screenRect();
    EXPECT_NEAR(screen.x, c.expectedScreenRect.x, 1e-3f);
    EXPECT_NEAR(screen.y, c.expectedScreenRect.y, 1e-3f);
    EXPECT_NEAR(screen.width, c.expectedScreenRect.width, 1e-3f);
    EXPECT_NEAR(screen.height, c.expectedScreenRect.height, 1e-3f);
    EXPECT_EQ(rect.transform().position().xy(), c.expectedPosition);
    EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition);
    // The local width equals the width in pixels only because nothing is scaled and one canvas
    // unit is one pixel here.
    EXPECT_NEAR(rect.rect().width, c.expectedScreenRect.width, 1e-3f);
}

// The row's name becomes part of the test's name, so names have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(AnchorsAndPivots, RectLayout, ::testing::ValuesIn(LayoutCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangle) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeElement("Panel", canvas.transform(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    auto& fill =
        MakeElement("Fill", panel.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
    auto& badge =
        MakeElement("Badge", panel.transform(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-5, -5}, {40, 40}});
    // The panel spans x 240 to 840 and y 760 to 1160. The fill is 20 smaller each way and centred,
    // and the badge sits 5 in from the corner (840, 1160).
    EXPECT_EQ(fill.screenRect(), Rect(250, 770, 580, 380));
    EXPECT_EQ(badge.transform().position().xy(), Vector2(835, 1155));

    // The panel grows: the stretched child grows with it, the corner badge keeps its offset.
    panel.SetSizeDelta({800, 400});
    // The pivot is central, so 200 more width adds 100 on each side: the panel now spans x 140 to
    // 940, and the corner badge moves right by 100.
    EXPECT_EQ(fill.screenRect(), Rect(150, 770, 780, 380));
    EXPECT_EQ(badge.anchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(badge.transform().position().xy(), Vector2(935, 1155));

    // Moving the panel moves the children without laying them out again.
    const uint32_t fillVersion = fill.rectVersion();
    panel.SetAnchoredPosition({100, 0});
    EXPECT_EQ(fill.screenRect(), Rect(250, 770, 780, 380));
    EXPECT_EQ(fill.rectVersion(), fillVersion);
}

TEST_F(RectTransformTest, TheTransformHoldsTheAnchoredPosition) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rect = MakeElement("Element", canvas.transform(),
                             {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {50, 50}});
    // Moving the Transform (as tweens do) is moving the anchored position.
    rect.transform().SetLocalPosition(
        {rect.transform().localPosition().x - 20.0f, rect.transform().localPosition().y, 0.0f});
    // The stored x goes from -100 to -120: the setter and the Transform act on the same value, so
    // neither may keep a stale copy.
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-120, 100));
    // Scale animations keep the pivot in place.
    rect.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The pivot stays at (1080 - 120, 100) = (960, 100), and the 50 x 50 square shrinks to 25 x 25
    // around it, starting 12.5 to the left and below.
    EXPECT_EQ(rect.screenRect(), Rect(947.5f, 87.5f, 25, 25));
}

TEST_F(RectTransformTest, AReparentedElementKeepsItsPlaceOnScreen) {
    auto& canvas = MakeCanvas("Canvas");
    auto& left = MakeElement("Left", canvas.transform(),
                             {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 300}});
    auto& item = MakeElement("Item", canvas.transform(),
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    // Passing true keeps the place on screen. The item's anchors now refer to the centre of Left,
    // (150, 960), so staying at x 540 takes an anchored x of 390.
    item.transform().SetParent(&left.transform(), true);
    EXPECT_EQ(item.transform().position().xy(), Vector2(540, 960));
    EXPECT_EQ(item.anchoredPosition(), Vector2(390, 0));
}

TEST_F(RectTransformTest, NothingIsLaidOutAgainWhileNothingChanges) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel =
        MakeElement("Panel", canvas.transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& child =
        MakeElement("Child", panel.transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}});
    // Lets the first layout settle, so that the counters read below belong to a quiet state.
    RunFrames(2);
    const uint64_t transforms = stage::Transform::GlobalVersion();
    const uint32_t version = child.rectVersion();
    RunFrames(3);
    // This counter is shared by the Transforms, so even rewriting a position with an equal value
    // would show here if it raised the version.
    EXPECT_EQ(stage::Transform::GlobalVersion(), transforms);
    EXPECT_EQ(child.rectVersion(), version);
}

TEST_F(RectTransformTest, TheFramesLayoutCarriesAScreenChangeDownEveryLevel) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeElement("Panel", canvas.transform(),
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
    auto& badge =
        MakeElement("Badge", panel.transform(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-5, -5}, {40, 40}});
    auto& dot =
        MakeElement("Dot", badge.transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    RunFrames(1);
    // The panel's upper right corner is (1030, 1820), so the badge's centre is (1025, 1815). The
    // dot sits on the badge's lower-left corner, 20 less on both axes.
    EXPECT_EQ(dot.transform().position().xy(), Vector2(1005, 1795));

    // A square screen keeps the width: the canvas is 1080 high, and only the frame's layout
    // (nothing here asks for a rectangle) moves the transforms.
    stage::Screen::SetSize(1080, 1080);
    RunFrames(1);
    // The panel is now 1080 - 200 = 880 high and spans y 100 to 980, which puts the badge at 975
    // and the dot at 955. The change has to pass through panel and badge to reach the dot.
    EXPECT_EQ(badge.transform().position().xy(), Vector2(1025, 975));
    EXPECT_EQ(dot.transform().position().xy(), Vector2(1005, 955));
}

TEST_F(RectTransformTest, AfterQuietFramesTheFramesLayoutStillFollowsResizesAndSwitches) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeElement("Panel", canvas.transform(),
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}});
    const UiTest::Layout corner{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-5, -5}, {40, 40}};
    auto& badge = MakeElement("Badge", panel.transform(), corner);
    auto& late = MakeElement("Late", panel.transform(), corner);
    // Switched off before any frame has run, so the frames below lay out only its active sibling,
    // which has the same layout.
    late.object().SetActive(false);
    // Several frames without a change, so that any shortcut for quiet frames is in effect before
    // the resize.
    RunFrames(3);
    EXPECT_EQ(badge.transform().position().xy(), Vector2(1025, 1815));

    // Only the frame's layout (nothing asks for a rectangle) moves the badge.
    panel.SetSizeDelta({-300, -200});
    RunFrames(1);
    // The width drops from 980 to 780 around the centre at 540, so the right edge is at 930 and
    // the badge at 925.
    EXPECT_EQ(badge.transform().position().xy(), Vector2(925, 1815));
    // An element switched off during the resize follows once it is on again.
    RunFrames(2);
    // Still the old place: the frames since the resize skipped the inactive element. Asking for
    // its rectangle here could lay it out and spoil the check.
    EXPECT_EQ(late.transform().position().xy(), Vector2(1025, 1815));
    late.object().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(late.transform().position().xy(), Vector2(925, 1815));
}

struct ContainsCase {
    Vector2 point;
    bool inside;
};

TEST_F(RectTransformTest, ContainsLowerEdgesButNotUpperOnesAndNothingWhenScaledAway) {
    auto& canvas = MakeCanvas("Canvas");
    auto& rect =
        MakeElement("Element", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 40}});
    // The element covers x 100 to 150 and y 200 to 240. Points on the lower and left edges count
    // as inside and points on the upper and right edges do not, so two elements that touch never
    // both claim a point.
    const ContainsCase cases[] = {
        {{100, 200}, true},  {{149.9f, 239.9f}, true}, {{150, 220}, false},
        {{120, 240}, false}, {{99.9f, 220}, false},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(rect.ContainsScreenPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    rect.transform().SetLocalScale(stage::Vector3::zero());
    // The same point was inside at full size. At zero scale the rectangle has no area, so even its
    // pivot must miss.
    EXPECT_FALSE(rect.ContainsScreenPoint({100, 200}));
    // Scale goes back to one first, since a turned element of zero size would contain nothing.
    rect.transform().SetLocalScale(stage::Vector3::one());
    rect.transform().SetLocalEulerAngles({0, 0, 90});  // turned about its bottom-left pivot
    // A quarter turn carries the 50 wide side upwards and the 40 high side to the left, so the
    // element covers x 60 to 100 and y 200 to 250. The second point was inside before the turn and
    // is now outside.
    EXPECT_TRUE(rect.ContainsScreenPoint({80, 240}));
    EXPECT_FALSE(rect.ContainsScreenPoint({120, 220}));
}

}  // namespace
