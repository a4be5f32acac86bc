#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"

namespace stage {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Space, Return, Backspace, Left, Right, Up, Down, P, R, F1 };

// The pointer and keys as the game reads them during a frame. Backends (SDL events), tests and
// replays feed it between frames; BeginFrame turns what was fed into this frame's state.
class Input {
public:
    // Mouse: button 0 is the left button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    static Touch GetTouch(int index);
    static bool touchSupported();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feeding, between frames.
    static void FeedMouseButton(int button, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& text);
    static void SetTouchSupported(bool supported);

    // Called by the frame loop before each frame: the fed events become this frame's state.
    static void BeginFrame();
    static void Reset();
};

}  // namespace stage
