/*
 * Checks how a canvas scales to the screen, how canvases stack and nest, and that a scaler does
 * not return a stale answer. A table of window sizes and scaler settings gives the expected scale
 * and canvas size; the remaining tests change the screen, the sorting order, the enabled state or
 * a setting and read the result. The reference size is 1080 x 1920 except where a test sets its
 * own. Layout is read in pixels through screenRect and in canvas units through rect.
 */
#include <gtest/gtest.h>

#include "UiTest.h"

using stage::CanvasScaler;
using stage::Rect;
using stage::Vector2;

namespace {

struct ScaleCase {
    const char* name;
    int width;
    int height;
    CanvasScaler::ScaleMode mode;
    // 0 follows the width ratio, 1 the height ratio. In between, the two are blended as powers: at
    // 0.5, a 1080 x 1080 screen gives ratios 1 and 0.5625 and a scale of sqrt(0.5625) = 0.75,
    // where a plain average would give 0.78.
    float match;
    float expectedScale;
    // The screen size divided by the scale: 1080 / 0.75 = 1440.
    Vector2 expectedCanvasSize;
    // Expand takes the smaller of the two ratios and Shrink the larger. For 960 x 540 they are
    // 0.889 and 0.28125, so Expand gives a canvas 960 / 0.28125 = 3413.33 wide. The match value is
    // then ignored, as PortraitExpandFollowsTheWidth shows: its 1 would ask for the height ratio,
    // 1.21875.
    CanvasScaler::ScreenMatchMode matchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
};

const ScaleCase ScaleCases[] = {
    {"Reference", 1080, 1920, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0, 1, {1080, 1920}},
    {"DefaultWindowHalfSize",
     540,
     960,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0,
     0.5f,
     {1080, 1920}},
    {"DoubleSize", 2160, 3840, CanvasScaler::ScaleMode::ScaleWithScreenSize, 0.5f, 2, {1080, 1920}},
    {"SquareMatchingWidth",
     1080,
     1080,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0,
     1,
     {1080, 1080}},
    {"SquareMatchingHeight",
     1080,
     1080,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     1,
     0.5625f,
     {1920, 1920}},
    {"SquareBlended",
     1080,
     1080,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0.5f,
     0.75f,
     {1440, 1440}},
    {"WideAndLowBlendsToOne",
     2160,
     960,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0.5f,
     1,
     {2160, 960}},
    {"TallPhoneMatchingWidth",
     1080,
     2340,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0,
     1,
     {1080, 2340}},
    {"ConstantPixelSize", 800, 600, CanvasScaler::ScaleMode::ConstantPixelSize, 0, 2, {400, 300}},
    // Landscape: Expand keeps the whole reference on screen, Shrink fills the screen with it.
    {"LandscapeExpand",
     960,
     540,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0,
     0.28125f,
     {3413.33f, 1920},
     CanvasScaler::ScreenMatchMode::Expand},
    {"LandscapeShrink",
     960,
     540,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     0,
     960.0f / 1080.0f,
     {1080, 607.5f},
     CanvasScaler::ScreenMatchMode::Shrink},
    {"PortraitExpandFollowsTheWidth",
     1080,
     2340,
     CanvasScaler::ScaleMode::ScaleWithScreenSize,
     1,
     1,
     {1080, 2340},
     CanvasScaler::ScreenMatchMode::Expand},
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, TheCanvasCoversTheScreenInReferenceUnits) {
    const ScaleCase& c = GetParam();
    stage::Screen::SetSize(c.width, c.height);
    auto& canvas = MakeCanvas("Canvas");
    auto& scaler = *canvas.GetComponent<CanvasScaler>();
    scaler.SetUiScaleMode(c.mode);
    // Counts in ConstantPixelSize mode, where 800 x 600 becomes 400 x 300. If it leaked into the
    // other mode, cases such as Reference, which expects 1, would fail.
    scaler.SetScaleFactor(2.0f);
    scaler.SetMatchWidthOrHeight(c.match);
    scaler.SetScreenMatchMode(c.matchMode);
    // Anchored and pivoted at the top right with no offset, so its far edges must meet the
    // screen's at whatever scale.
    auto& corner =
        MakeElement("TopRight", canvas.transform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    RunFrames(1);
    EXPECT_NEAR(canvas.scaleFactor(), c.expectedScale, 1e-4f);
    const Rect size = canvas.rectTransform().rect();
    EXPECT_NEAR(size.width, c.expectedCanvasSize.x, 0.05f);
    EXPECT_NEAR(size.height, c.expectedCanvasSize.y, 0.05f);
    // A corner element stays in the corner, at its size in reference units.
    const Rect shown = corner.screenRect();
    EXPECT_NEAR(shown.xMax(), static_cast<float>(c.width), 0.05f);
    EXPECT_NEAR(shown.yMax(), static_cast<float>(c.height), 0.05f);
    EXPECT_NEAR(shown.width, 100.0f * c.expectedScale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, CanvasScaling, ::testing::ValuesIn(ScaleCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ResizingTheWindowLaysTheCanvasOutAgain) {
    auto& canvas = MakeCanvas("Canvas");
    auto& bar =
        MakeElement("Bar", canvas.transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    RunFrames(1);
    stage::Screen::SetSize(540, 1200);  // narrower than the reference's shape
    RunFrames(1);
    // The scale follows the width, 540 / 1080 = 0.5, so the bar is 50 pixels high and starts at
    // 1200 - 50 = 1150.
    EXPECT_EQ(bar.screenRect(), Rect(0, 1150, 540, 50));
    // The position is the pivot's place in pixels, here the middle of the top edge.
    EXPECT_EQ(bar.transform().position().xy(), Vector2(270, 1200));
}

TEST_F(CanvasTest, CanvasesStackBySortingOrderThenCreation) {
    auto& popup = MakeCanvas("Popup", 1);
    auto& hud = MakeCanvas("Hud", 0);
    auto& cover = MakeCanvas("Cover", 3);
    auto& later = MakeCanvas("LaterPopup", 1);
    auto names = [] {
        std::vector<std::string> out;
        for (const stage::Canvas* c : stage::Canvas::Stack()) {
            out.push_back(c->object().name());
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Hud", "Popup", "LaterPopup", "Cover"}));
    // The stack is read again with no frame run, so these changes must show at once.
    cover.SetSortingOrder(-1);
    later.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Cover", "Hud", "Popup"}));
    hud.object().SetActive(false);
    later.SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Cover", "Popup", "LaterPopup"}));
    EXPECT_TRUE(popup.isRootCanvas());
}

TEST_F(CanvasTest, ACanvasInsideAnotherIsLaidOutAsAnElementAndHiddenWithIt) {
    auto& root = MakeCanvas("Root");
    auto& panel =
        MakeElement("Panel", root.transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300}});
    auto& inner = MakeCanvas("Inner", 5, &panel.transform());
    auto& innerRect = inner.rectTransform();
    // Fills the panel, so its screenRect must equal the panel's rectangle and not the whole
    // screen.
    innerRect.SetAnchorMin({0, 0});
    innerRect.SetAnchorMax({1, 1});
    innerRect.SetSizeDelta({0, 0});
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_EQ(&inner.rootCanvas(), &root);
    EXPECT_EQ(innerRect.screenRect(), Rect(100, 100, 400, 300));
    EXPECT_TRUE(inner.isShown());
    // The inner canvas stays enabled itself; the root being off is enough to hide it.
    root.SetEnabled(false);
    EXPECT_FALSE(inner.isShown());
}

}  // namespace

// The scaler keeps its last answer: every setting and the screen size must still count once it
// has answered.
TEST_F(CanvasTest, AScalerAnswersAfreshWhenASettingOrTheScreenChanges) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    struct Change {
        const char* name;
        // A mode in which the change has an effect: a new scale factor, for one, would make no
        // difference under ScaleWithScreenSize.
        Mode startMode;
        void (*apply)(CanvasScaler&);
        Vector2 screen;
    };
    const Vector2 start(540, 960);
    const Change changes[] = {
        {"mode", Mode::ScaleWithScreenSize,
         [](CanvasScaler& s) { s.SetUiScaleMode(Mode::ConstantPixelSize); }, start},
        {"scale factor", Mode::ConstantPixelSize, [](CanvasScaler& s) { s.SetScaleFactor(3.0f); },
         start},
        {"reference", Mode::ScaleWithScreenSize,
         [](CanvasScaler& s) {
             s.SetReferenceResolution({540, 960});
         },
         start},
        {"match", Mode::ScaleWithScreenSize, [](CanvasScaler& s) { s.SetMatchWidthOrHeight(1.0f); },
         start},
        {"match mode", Mode::ScaleWithScreenSize,
         [](CanvasScaler& s) { s.SetScreenMatchMode(Match::Shrink); }, start},
        {"screen", Mode::ScaleWithScreenSize, [](CanvasScaler&) {}, {2160, 1920}},
    };
    const auto make = [](const char* name, Mode mode) -> CanvasScaler& {
        auto& scaler = stage::Object::Create(name).AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(mode);
        scaler.SetScaleFactor(2.0f);
        // Being square, it gives different ratios for 540 x 960: 0.5 and 0.889. With 1080 x 1920
        // both would be 0.5, and changing the match or the match mode would alter nothing.
        scaler.SetReferenceResolution({1080, 1080});
        return scaler;
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        CanvasScaler& scaler = make("Asked", change.startMode);
        // Makes the scaler answer once, so that it has an answer to keep when the change comes.
        const float before = scaler.ScaleFactorFor(start);
        // Gets the same change but is first asked afterwards, so its answer can't be a kept one.
        CanvasScaler& fresh = make("Fresh", change.startMode);
        change.apply(scaler);
        change.apply(fresh);
        const float expected = fresh.ScaleFactorFor(change.screen);
        // Without a difference, a stale answer would pass the next check.
        EXPECT_NE(expected, before);
        EXPECT_EQ(scaler.ScaleFactorFor(change.screen), expected);
    }
}
