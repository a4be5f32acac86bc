/*
 * Builds SDL mouse and finger events by hand, passes them to SdlInputFeed and reads the result
 * from Input after BeginFrame. The feed turns window positions, measured from the top left, into
 * drawable pixels from the bottom left, using the size held by Screen. Input and Screen are shared
 * by the whole process, so the fixture resets both between tests.
 */
#include "platform/sdl/SdlInputFeed.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace {

using stage::Input;
using stage::Vector2;

// A 270 x 480 point window on SDL's dummy driver.
class SdlInputFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("feed", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        stage::Screen::SetSize(540, 960);
        // TearDown also runs when an assertion in SetUp has failed, so the window may still be
        // null.
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Press(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        feed.Feed(event, window);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 with y running down,
    // unlike the mouse's points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        feed.Feed(event, window);
    }

    SDL_Window* window = nullptr;
    stage::SdlInputFeed feed;
};

TEST_F(SdlInputFeedTest, PointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        int screenWidth;  // the drawable, as the renderer reports it
        int screenHeight;
        int x;
        int y;
        Vector2 expected;
    };
    const std::vector<Case> cases = {
        {270, 480, 0, 0, {0.0f, 480.0f}},
        {270, 480, 100, 400, {100.0f, 80.0f}},
        {540, 960, 100, 400, {200.0f, 160.0f}},  // twice the pixels of its points
        {540, 960, 270, 480, {540.0f, 0.0f}},
        {270, 480, -40, -30, {0.0f, 480.0f}},  // a held mouse dragged past the top left corner
        {270, 480, 400, 700, {270.0f, 0.0f}},  // and past the bottom right one
    };
    for (const Case& c : cases) {
        stage::Screen::SetSize(c.screenWidth, c.screenHeight);
        // At 540 x 960 the 270 x 480 window has two pixels to a point, so a press at (100, 400)
        // lands at x = 200 and y = 960 - 800 = 160. Positions outside the window are held to its
        // edges.
        Press(c.x, c.y);
        Input::BeginFrame();
        EXPECT_EQ(Input::mousePosition(), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputFeedTest, FingersGetSmallIdsThatComeBackAndBackgroundCancelsThem) {
    stage::Screen::SetSize(540, 960);
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f);
    Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f);  // never went down here: ignored
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Half of 540 is 270, and a quarter of the way down 960 leaves 720 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270.0f, 720.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0.0f, 0.0f));

    Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    // Two frames pass so that the lifted finger is out of the touch list before the next one
    // lands.
    Input::BeginFrame();
    Input::BeginFrame();
    Finger(SDL_FINGERDOWN, 77, 1.0f, 0.0f);  // takes the freed id 0
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The place in the list and the finger id are separate: finger 42 has moved up to place 0 but
    // keeps id 1, and the newcomer follows it with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    feed.ReleaseAll();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, stage::TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, stage::TouchPhase::Canceled);
    // A cancelled touch stays where it last was: (1.0, 0.0) is the top right corner.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(540.0f, 960.0f));
    Finger(SDL_FINGERUP, 42, 0.0f, 1.0f);  // its release after coming back lifts nothing
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
