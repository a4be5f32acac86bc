// The window's event loop on SDL's dummy driver: window events pushed into SDL's queue pause and
// resume the game as the real ones would.
#include "platform/sdl/GameWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineTest.h"

namespace {

// Keeps every pause notice in the order it came, so a repeated or missing one shows up as well as
// a wrong one.
class PauseListener : public stage::Component {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// Gives each test a fresh engine and an open window. Pushed events only wait in SDL's queue; they
// take effect during the next window->Run, so a test pushes, runs briefly and then looks.
class GameWindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Log::SetQuiet(true);
        std::string error;
        window = stage::GameWindow::Open(540, 960, error);
        ASSERT_NE(window, nullptr) << error;
        listener = &stage::Object::Create("listener").AddComponent<PauseListener>();
        // Handled here, they cannot mix with the events a test pushes.
        window->Run(0.02);  // the events of opening the window
    }
    void TearDown() override {
        window.reset();
        // Some tests end with the button still down; without the reset the press could carry over
        // into the next test.
        stage::Input::Reset();
        stage::Log::SetQuiet(false);
        EngineTest::TearDown();
    }

    static void Push(SDL_WindowEventID windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(windowEvent);
        // SDL copies the event into its queue, so a local one will do.
        SDL_PushEvent(&event);
    }
    static void PushMouseButton(bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 100;
        event.button.y = 100;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<stage::GameWindow> window;
    PauseListener* listener = nullptr;
};

// The cases run in order on one window, each starting from the state the one before it left. That
// is why RESTORED alone stays paused: the focus lost in the case before has not come back.
TEST_F(GameWindowTest, BackgroundEventsPauseUntilTheWindowIsBothVisibleAndFocused) {
    struct Case {
        std::vector<SDL_WindowEventID> events;
        bool paused;
    };
    const std::vector<Case> cases = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {{SDL_WINDOWEVENT_RESTORED}, true},  // shown again, but the focus is still elsewhere
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {{SDL_WINDOWEVENT_HIDDEN}, true},
        {{SDL_WINDOWEVENT_SHOWN}, false},
        {{SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED}, false},
        // Within one batch of events only where they end counts.
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_LOST,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         false},
    };
    std::vector<bool> expected;
    bool paused = false;
    for (const Case& c : cases) {
        for (const SDL_WindowEventID event : c.events) {
            Push(event);
        }
        // Runs only once the whole batch is queued, so that its events are handled together.
        window->Run(0.02);
        EXPECT_EQ(window->isPaused(), c.paused);
        EXPECT_EQ(stage::Engine::IsApplicationPaused(), c.paused);
        // The listener should hear changes only. The nine cases give six notices, alternating from
        // true to false; RESTORED and the last two cases change nothing and add none.
        if (c.paused != paused) {
            expected.push_back(c.paused);
            paused = c.paused;
        }
    }
    EXPECT_EQ(listener->heard, expected);
}

TEST_F(GameWindowTest, NoFramesRunWhilePaused) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    // Lets the pause take effect first, so that the count and time read next are those of a paused
    // game.
    window->Run(0.02);
    const uint64_t frames = stage::Time::frameCount();
    const float time = stage::Time::time();
    window->Run(0.1);
    EXPECT_EQ(stage::Time::frameCount(), frames);
    EXPECT_EQ(stage::Time::time(), time);

    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->Run(0.05);
    EXPECT_GT(stage::Time::frameCount(), frames);
    // The time away does not count: no more than the frames since coming back.
    EXPECT_LT(stage::Time::time() - time, 0.5f);
}

TEST_F(GameWindowTest, APressHeldWhenTheWindowGoesToTheBackgroundEnds) {
    PushMouseButton(true);
    window->Run(0.02);
    ASSERT_TRUE(stage::Input::GetMouseButton(0));

    // No release is pushed before the focus goes, so the pause itself has to end the press.
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    window->Run(0.02);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->Run(0.02);
    EXPECT_FALSE(stage::Input::GetMouseButton(0));

    // The release that comes back late lifts nothing twice, and the next press works.
    PushMouseButton(false);
    // Queued together with the late release: both are handled in one Run, and the button must end
    // up down.
    PushMouseButton(true);
    window->Run(0.02);
    EXPECT_TRUE(stage::Input::GetMouseButton(0));
}

// The press does two things: it ends the pause although no FOCUS_GAINED arrives, and it still
// reaches the game as input instead of being used up by the return.
TEST_F(GameWindowTest, APressOnTheWindowBringsTheGameBackWithoutFocus) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    window->Run(0.02);
    ASSERT_TRUE(window->isPaused());
    PushMouseButton(true);
    window->Run(0.02);
    EXPECT_FALSE(window->isPaused());
    EXPECT_TRUE(stage::Input::GetMouseButton(0));
}

}  // namespace

// A level asked for on the command line loads behind its cover; the window opens on the level.
TEST(GameWindowFirstPictureTest, FramesHeldBeforeTheFirstPictureRunButAreNotDrawn) {
    // This test does without the fixture, so it resets the engine itself, before opening the
    // window and again at the end.
    stage::Engine::Reset();
    stage::Log::SetQuiet(true);
    std::string error;
    std::unique_ptr<stage::GameWindow> window = stage::GameWindow::Open(540, 960, error);
    ASSERT_NE(window, nullptr) << error;
    stage::RenderSystem::Install();  // the frame's drawing, as the game registers it
    stage::Object& camera = stage::Object::Create("camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<stage::Camera>();
    int drawn = 0;
    const int pass = stage::RenderSystem::AddScreenPass(0, [&](stage::ScreenPainter&) { ++drawn; });
    bool holding = true;
    int asked = 0;
    // The callback is asked whether to go on holding; counting the calls shows later that the
    // asking stops once a picture has been shown.
    window->HoldFirstPicture([&] {
        ++asked;
        return holding;
    });
    window->Run(0.05);
    EXPECT_GT(stage::Time::frameCount(), 0u) << "held frames still run";
    EXPECT_EQ(drawn, 0) << "and draw nothing";
    holding = false;
    window->Run(0.05);
    EXPECT_GT(drawn, 0);
    const int askedUntilShown = asked;
    // Asking to hold again must have no effect now: the count of calls stays where it was.
    holding = true;
    window->Run(0.05);
    EXPECT_EQ(asked, askedUntilShown) << "only the first picture is held";
    // The pass and the held callback refer to this test's locals, so both the pass and the window
    // go before the test returns.
    stage::RenderSystem::RemoveScreenPass(pass);
    window.reset();
    stage::Log::SetQuiet(false);
    stage::Engine::Reset();
}
