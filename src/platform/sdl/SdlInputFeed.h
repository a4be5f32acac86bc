#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace stage {

// Turns SDL's input events into Input feeds: window points become screen pixels with the origin
// at the bottom left (times the high-DPI ratio), SDL's finger ids become small ids that are
// reused once a finger lifts, Escape and the phone's back key become Escape. Key repeats are fed
// as presses: Input ignores them for GetKeyDown, text fields count them.
class SdlInputFeed {
public:
    // False for events that are not input.
    bool Feed(const SDL_Event& event, SDL_Window* window);

private:
    int FingerId(SDL_FingerID finger, bool began);
    void ReleaseFinger(SDL_FingerID finger);

    std::vector<SDL_FingerID> fingers_;  // index = our finger id; 0 for a free id
    std::vector<bool> used_;
};

}  // namespace stage
