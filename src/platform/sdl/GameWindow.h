#pragma once

#include <functional>
#include <memory>
#include <string>

namespace stage {

// The game's window: portrait 540 x 960 points by default, resizable, drawn at the display's full
// pixel density with SDL's OpenGL renderer (the software renderer when no accelerated one
// starts). It pumps SDL's events into Input before every frame and presents each frame.
//
// While the window is in the background (focus lost, minimised or hidden) the game is paused: no
// frames run, so game and real time both stand still, as a phone app's do when another app comes
// to the front; the sound pauses too, presses in progress end, and the engine raises the
// application pause (Engine::SetApplicationPaused) on the way out and back. The last picture is
// repainted when the system asks. Closing the window (or Application::Quit) ends Run.
class GameWindow {
public:
    // Null, with the reason in `error`, when there is no display or SDL cannot open a window.
    static std::unique_ptr<GameWindow> Open(int width, int height, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Runs frames until the game quits. `maxSeconds` above 0 stops after that much real time
    // (smoke tests).
    void Run(double maxSeconds = 0.0);

    // Frames that run before the first picture while `holding` says so are neither drawn nor
    // shown: the window opens on the first picture worth seeing.
    void HoldFirstPicture(std::function<bool()> holding);

    bool isPaused() const;

private:
    GameWindow();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
