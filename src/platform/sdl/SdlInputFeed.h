#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/input/KeyCode.h"

namespace stage {

// Turns SDL's input events into Input feeds: window points become screen pixels with the origin
// at the bottom left (times the high-DPI ratio), SDL's finger ids become small ids that are
// reused once a finger lifts, Escape and the phone's back key become Escape. Key repeats are fed
// as presses: Input ignores them for GetKeyDown, text fields count them.
class SdlInputFeed {
public:
    // False for events that are not input.
    bool Feed(const SDL_Event& event, SDL_Window* window);
    // Lifts every button and key still held and cancels every finger (the window went to the
    // background: their releases may go to another window).
    void ReleaseAll();

private:
    int FingerId(SDL_FingerID finger, bool began);

    struct Finger {
        SDL_FingerID sdlId = 0;
        bool used = false;
        Vector2 position;  // the last one fed
    };
    void FeedMouseButton(int button, bool down);
    void FeedKey(KeyCode key, bool down);

    std::vector<Finger> fingers_;  // index = our finger id
    std::vector<int> buttonsDown_;
    std::array<bool, KeyCodeCount> keysDown_{};
};

}  // namespace stage
