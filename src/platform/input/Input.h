#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace stage {

// The pointer and keys as the game reads them during a frame. Backends (SDL events), tests and
// replays feed it between frames; BeginFrame turns what was fed into this frame's state:
//
// - A button or key is "down" only in the frame whose feed pressed it and "up" only in the frame
//   whose feed released it; a press and release fed between the same two frames give both.
// - A touch fed as Began shows Began for one frame, then Stationary while nothing more is fed for
//   it, Moved in frames with a Moved feed, and Ended or Canceled in its last frame; it is gone the
//   frame after. An end fed together with its own Began waits one frame, so every touch shows its
//   Began. Touches keep the order in which they began.
class Input {
public:
    // Mouse: button 0 is the left button, 1 the right, 2 the middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin at the bottom left.
    static Vector2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feeding, between frames. Positions are already in screen pixels with the origin at the
    // bottom left (backends flip their own y).
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& text);
    static void SetTouchSupported(bool supported);
    static void Feed(const InputEvent& event);

    // Everything fed before the latest BeginFrame, in feeding order: what a recording keeps of
    // that frame.
    static const std::vector<InputEvent>& frameEvents();

    // Called by the frame loop before each frame: the fed events become this frame's state.
    static void BeginFrame();
    static void Reset();
};

// Makes Input::BeginFrame run at the start of every frame (a BeforeFrame hook of the engine).
// Call it once at start-up, after the backend's event pump is hooked in, so that the events
// pumped for a frame count in that frame. Calling it again does nothing.
void InstallInput();

}  // namespace stage
