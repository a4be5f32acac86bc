/*
 * Checks when a button counts a click and how it shows its state. The first part feeds a table of
 * pointer steps to a button and compares the clicks with the expected number; the rest covers the
 * tint and a listener that hides its own button. Input reaches the button through an event system,
 * so each test makes one before its canvas and button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"

using stage::Color;
using stage::Input;
using stage::Vector2;

namespace {

enum class Step { Down, Move, Up, DownAndUp };

// The name becomes part of the generated test's name, so it must be unique and made of letters,
// digits or underscores.
struct PressCase {
    const char* name;
    std::vector<std::pair<Step, Vector2>> steps;
    bool interactable;
    int expectedClicks;
};

// The button covers 0..200 on both axes; (600, 600) is off it.
const PressCase PressCases[] = {
    {"DownAndUpOnIt", {{Step::Down, {100, 100}}, {Step::Up, {100, 100}}}, true, 1},
    {"DownAndUpInOneFrame", {{Step::DownAndUp, {100, 100}}}, true, 1},
    {"ReleasedOffIt", {{Step::Down, {100, 100}}, {Step::Up, {600, 600}}}, true, 0},
    {"PressedOffReleasedOnIt", {{Step::Down, {600, 600}}, {Step::Up, {100, 100}}}, true, 0},
    {"LeftAndCameBack",
     {{Step::Down, {100, 100}}, {Step::Move, {600, 600}}, {Step::Up, {150, 150}}},
     true,
     1},
    {"NotInteractable", {{Step::Down, {100, 100}}, {Step::Up, {100, 100}}}, false, 0},
};

class ButtonPress : public UiTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenPressedAndReleasedOnIt) {
    const PressCase& c = GetParam();
    MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& button =
        MakeButton("Button", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    button.SetInteractable(c.interactable);
    int clicks = 0;
    button.onClick().Subscribe([&] { ++clicks; });
    for (const auto& [step, at] : c.steps) {
        switch (step) {
            case Step::Down:
                MouseDown(at);
                break;
            case Step::Move:
                MouseMove(at);
                break;
            case Step::Up:
                MouseUp(at);
                break;
            case Step::DownAndUp:
                // Press and release are both fed before a single frame runs, so the button has to
                // notice a click that never shows as held between frames.
                Input::FeedMousePosition(at);
                Input::FeedMouseButton(0, true);
                Input::FeedMouseButton(0, false);
                RunFrames(1);
                break;
        }
    }
    EXPECT_EQ(clicks, c.expectedClicks);
    // Holds even after a release off the button, which must let go without clicking.
    EXPECT_FALSE(button.isPressed());
}

INSTANTIATE_TEST_SUITE_P(Sequences, ButtonPress, ::testing::ValuesIn(PressCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class ButtonTest : public UiTest {};

TEST_F(ButtonTest, TheTintShowsPressedAndDisabledStates) {
    MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& button =
        MakeButton("Button", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    auto& image = *button.GetComponent<stage::Image>();
    image.SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(button.targetGraphic(), &image);
    RunFrames(1);
    EXPECT_EQ(image.drawColor(), Color(1, 0, 0, 1));
    MouseDown({100, 100});
    // The tint multiplies the image's own colour when drawn and leaves color() alone, so plain red
    // comes back on release.
    EXPECT_EQ(image.drawColor(), Color(1, 0, 0, 1) * button.pressedColor());
    MouseUp({100, 100});
    EXPECT_EQ(image.drawColor(), Color(1, 0, 0, 1));
    button.SetInteractable(false);
    // Takes effect with no frame in between.
    EXPECT_EQ(image.drawColor(), Color(1, 0, 0, 1) * button.disabledColor());
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1)) << "the authored colour stays";
}

TEST_F(ButtonTest, AListenerMayHideItsButtonAndClicksStopWhileItIsInactive) {
    MakeEventSystem();
    auto& canvas = MakeCanvas("Hud");
    auto& button =
        MakeButton("Close", canvas.transform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    int clicks = 0;
    button.onClick().Subscribe([&] {
        ++clicks;
        // Deactivates the button while its click is still being delivered. The second click then
        // finds no button to press, so the count stays 1 until the button is active again.
        button.object().SetActive(false);
    });
    Click({100, 100});
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
    button.object().SetActive(true);
    Click({100, 100});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
