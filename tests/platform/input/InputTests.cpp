/*
 * Feeds raw input events and checks what the game can then query from the static Input. Fed events
 * wait until BeginFrame turns them into the state of one frame: pressed, held, released, and a
 * phase for each touch. Most rules sit in a table of cases, each a list of events per frame beside
 * a one-line description of the state expected. Separate tests cover mouse position, text and
 * touch support, and the last one lets the engine begin the frames itself.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using stage::Input;
using stage::InputEvent;
using stage::KeyCode;
using stage::KeyEvent;
using stage::MouseButtonEvent;
using stage::TouchEvent;
using stage::TouchPhase;
using stage::Vector2;

// The phase's value is the index, so the names must stay in the order of the TouchPhase
// enumerators.
const char* PhaseName(TouchPhase phase) {
    constexpr const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(phase)];
}

// The frame's left button, Escape key and touches in one line, e.g. "L down held | 0 Began 1,2".
std::string DescribeFrame() {
    // Down, held and up are asked separately because they can combine: a press and release within
    // one frame reads "L down up", without held.
    std::ostringstream out;
    out << "L";
    if (Input::GetMouseButtonDown(0))
        out << " down";
    if (Input::GetMouseButton(0))
        out << " held";
    if (Input::GetMouseButtonUp(0))
        out << " up";
    out << " | Esc";
    if (Input::GetKeyDown(KeyCode::Escape))
        out << " down";
    if (Input::GetKey(KeyCode::Escape))
        out << " held";
    if (Input::GetKeyUp(KeyCode::Escape))
        out << " up";
    for (int i = 0; i < Input::touchCount(); ++i) {
        const stage::Touch t = Input::GetTouch(i);
        out << " | " << t.fingerId << " " << PhaseName(t.phase) << " " << t.position.x << ","
            << t.position.y;
        // A movement is printed only when there is one, so an expected line without "d" also
        // states that the touch did not move.
        if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) {
            out << " d" << t.deltaPosition.x << "," << t.deltaPosition.y;
        }
    }
    return out.str();
}

// Both lists run in step: entry i of the events is fed before frame i, and entry i of expected
// describes that frame.
struct FrameCase {
    const char* name;
    std::vector<std::vector<InputEvent>> fedBeforeFrame;  // one list per frame
    std::vector<std::string> expected;                    // DescribeFrame after each BeginFrame
};

TouchEvent TouchAt(int finger, float x, float y, TouchPhase phase) {
    return TouchEvent{finger, Vector2(x, y), phase};
}

// A touch shows one phase per frame, and later ones wait. In TapWithinOneFrame, Began at 5,5 and
// Ended at 6,5 are fed together: frame 0 shows Began 5,5, frame 1 shows Ended 6,5 with a movement
// of 1,0, and frame 2 shows no touch. A finger reused in the frame it ended likewise begins one
// frame later. Moves fed with the Began are merged into it instead: 1,1 then 2,1 then 3,1 reads as
// Began 3,1 with no movement.
const FrameCase FrameCases[] = {
    {"ClickOverFourFrames",
     {{MouseButtonEvent{0, true}}, {}, {MouseButtonEvent{0, false}}, {}},
     {"L down held | Esc", "L held | Esc", "L up | Esc", "L | Esc"}},
    {"PressAndReleaseBetweenTwoFrames",
     {{MouseButtonEvent{0, true}, MouseButtonEvent{0, false}}, {}},
     {"L down up | Esc", "L | Esc"}},
    {"RepeatedPressIsNotANewPress",
     {{MouseButtonEvent{0, true}}, {MouseButtonEvent{0, true}}, {MouseButtonEvent{0, false}}},
     {"L down held | Esc", "L held | Esc", "L up | Esc"}},
    {"ReleaseWithoutPressIsIgnored", {{MouseButtonEvent{0, false}}}, {"L | Esc"}},
    {"OtherButtonsAndOutOfRangeLeaveTheLeftAlone",
     {{MouseButtonEvent{1, true}, MouseButtonEvent{7, true}, MouseButtonEvent{-1, true}}},
     {"L | Esc"}},
    {"BackKeyOnce",
     {{KeyEvent{KeyCode::Escape, true}},
      {KeyEvent{KeyCode::Escape, true}},
      {KeyEvent{KeyCode::Escape, false}}},
     {"L | Esc down held", "L | Esc held", "L | Esc up"}},
    {"TouchLife",
     {{TouchAt(0, 10, 20, TouchPhase::Began)},
      {},
      {TouchAt(0, 15, 20, TouchPhase::Moved)},
      {TouchAt(0, 15, 20, TouchPhase::Ended)},
      {}},
     {"L | Esc | 0 Began 10,20", "L | Esc | 0 Stationary 10,20", "L | Esc | 0 Moved 15,20 d5,0",
      "L | Esc | 0 Ended 15,20", "L | Esc"}},
    {"TapWithinOneFrameShowsBothPhases",
     {{TouchAt(0, 5, 5, TouchPhase::Began), TouchAt(0, 6, 5, TouchPhase::Ended)}, {}, {}},
     {"L | Esc | 0 Began 5,5", "L | Esc | 0 Ended 6,5 d1,0", "L | Esc"}},
    {"MovesInTheBeginningFrameKeepBegan",
     {{TouchAt(0, 1, 1, TouchPhase::Began), TouchAt(0, 2, 1, TouchPhase::Moved),
       TouchAt(0, 3, 1, TouchPhase::Moved)}},
     {"L | Esc | 0 Began 3,1"}},
    {"CanceledTouchGoesTheFrameAfter",
     {{TouchAt(0, 1, 1, TouchPhase::Began)}, {TouchAt(0, 1, 1, TouchPhase::Canceled)}, {}},
     {"L | Esc | 0 Began 1,1", "L | Esc | 0 Canceled 1,1", "L | Esc"}},
    {"TouchesKeepTheOrderTheyBeganIn",
     {{TouchAt(3, 1, 1, TouchPhase::Began), TouchAt(0, 2, 2, TouchPhase::Began)},
      {TouchAt(3, 1, 1, TouchPhase::Ended)},
      {}},
     {"L | Esc | 3 Began 1,1 | 0 Began 2,2", "L | Esc | 3 Ended 1,1 | 0 Stationary 2,2",
      "L | Esc | 0 Stationary 2,2"}},
    {"StrayMoveOfAFingerThatNeverBegan",
     {{TouchAt(4, 1, 1, TouchPhase::Moved), TouchAt(4, 1, 1, TouchPhase::Ended)}},
     {"L | Esc"}},
    {"FingerReusedInTheFrameItEnded",
     {{TouchAt(0, 1, 1, TouchPhase::Began)},
      {TouchAt(0, 1, 1, TouchPhase::Ended), TouchAt(0, 9, 9, TouchPhase::Began)},
      {}},
     {"L | Esc | 0 Began 1,1", "L | Esc | 0 Ended 1,1", "L | Esc | 0 Began 9,9"}},
};

// Input is static, so it is reset on both sides of a test to keep held buttons and touches from
// reaching the next one.
class InputFrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_P(InputFrameTest, FedEventsBecomeFrameStates) {
    const FrameCase& c = GetParam();
    // The loop indexes both lists with the same counter, so a case with unequal lists stops here.
    ASSERT_EQ(c.fedBeforeFrame.size(), c.expected.size());
    for (size_t frame = 0; frame < c.expected.size(); ++frame) {
        for (const InputEvent& event : c.fedBeforeFrame[frame]) {
            Input::Feed(event);
        }
        // Must come after the feeding and before the description: it is what applies the waiting
        // events, and with an empty list it ends the one-frame states.
        Input::BeginFrame();
        EXPECT_EQ(DescribeFrame(), c.expected[frame]) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputFrameTest, ::testing::ValuesIn(FrameCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once and must not call GetParam, as it has
// no parameter.
TEST_F(InputFrameTest, PositionStaysAndTextLastsOneFrame) {
    Input::FeedMousePosition({100, 200});
    Input::FeedText("ab");
    Input::FeedText("c");
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0)) << "fed events wait for the frame";
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    // Text fed in several pieces before one frame is joined in the order it was fed.
    EXPECT_EQ(Input::inputString(), "abc");
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    EXPECT_EQ(Input::inputString(), "");
}

// Unlike the mouse position, this setting can be read before any BeginFrame. It still appears
// among the frame's events, which is how a recording can carry it.
TEST_F(InputFrameTest, TouchSupportHoldsAtOnceAndIsRecorded) {
    Input::SetTouchSupported(true);
    EXPECT_TRUE(Input::touchSupported());
    Input::BeginFrame();
    ASSERT_EQ(Input::frameEvents().size(), 1u);
    EXPECT_EQ(Input::frameEvents()[0], InputEvent(stage::TouchSupportEvent{true}));
}

// Builds on EngineTest because these frames are run by the engine rather than by calling
// BeginFrame directly.
class InstallInputTest : public EngineTest {
protected:
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(InstallInputTest, EveryFrameBeginsWithTheFedInputOnce) {
    stage::InstallInput();
    stage::InstallInput();  // a second install must not add a second BeginFrame
    Input::FeedMouseButton(0, true);
    RunFrames(1);
    // With two BeginFrame calls in a frame, the second would already have turned the new press
    // into a held button, and this check would fail.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

}  // namespace
