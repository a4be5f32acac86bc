/*
 * Translates SDL mouse, touch, key and text events into calls on Input, and remembers what is
 * currently held down. Feed handles one event at a time: positions are converted to screen pixels
 * with y pointing up, and buttons and keys pass through helpers that update the held state before
 * forwarding. ReleaseAll walks that same state to end whatever is still pressed, so a press must
 * go through these helpers to be released there.
 */
#include "platform/sdl/SdlInputFeed.h"

#include <algorithm>
#include <optional>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace stage {
namespace {

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_F1:
            return KeyCode::F1;
        default:
            return std::nullopt;
    }
}

// SDL: 1 left, 2 middle, 3 right, 4 and 5 the side buttons. Input: 0 left, 1 right, 2 middle.
int MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // The side buttons follow the three main ones: SDL's 4 becomes 3 and 5 becomes 4.
            return static_cast<int>(button) - 1;
    }
}

// Window points to screen pixels from the bottom left. A held mouse is captured, so its points
// may lie outside the window: they are kept on its edge, as a finger stays on a phone's screen.
Vector2 ToScreen(SDL_Window* window, int x, int y) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // The upper bound is inclusive, so a point on the far edge maps to the full screen width.
    x = std::clamp(x, 0, std::max(windowWidth, 0));
    y = std::clamp(y, 0, std::max(windowHeight, 0));
    // The scale covers windows whose pixels outnumber their points, and a zero-sized window falls
    // back to 1 rather than dividing by zero. With an 800x600 window and a 1600x1200 screen, the
    // point (100, 50) becomes (200, 1100).
    const float sx = windowWidth > 0
                         ? static_cast<float>(Screen::width()) / static_cast<float>(windowWidth)
                         : 1.0f;
    const float sy = windowHeight > 0
                         ? static_cast<float>(Screen::height()) / static_cast<float>(windowHeight)
                         : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
}

}  // namespace

// Returns the slot index that serves as the finger's id. Only a finger going down may claim a
// slot; for an unknown finger that moves or lifts the result is -1.
int SdlInputFeed::FingerId(SDL_FingerID finger, bool began) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].used && fingers_[i].sdlId == finger) {
            return static_cast<int>(i);
        }
    }
    if (!began) {
        return -1;
    }
    // The lowest free slot is taken first: with fingers 0 and 1 down, lifting 0 gives the next
    // finger id 0 again. The list grows only when every slot is in use.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].used) {
            fingers_[i] = {finger, true, {}};
            return static_cast<int>(i);
        }
    }
    fingers_.push_back({finger, true, {}});
    return static_cast<int>(fingers_.size() - 1);
}

void SdlInputFeed::FeedMouseButton(int button, bool down) {
    const auto held = std::find(buttonsDown_.begin(), buttonsDown_.end(), button);
    // A button is listed at most once, so a repeated press adds nothing and one release clears it.
    if (down && held == buttonsDown_.end()) {
        buttonsDown_.push_back(button);
    } else if (!down && held != buttonsDown_.end()) {
        buttonsDown_.erase(held);
    }
    Input::FeedMouseButton(button, down);
    // While a button is held the window keeps the mouse, even past its edges.
    SDL_CaptureMouse(buttonsDown_.empty() ? SDL_FALSE : SDL_TRUE);
}

void SdlInputFeed::FeedKey(KeyCode key, bool down) {
    // The key code is used directly as an index and must therefore lie below KeyCodeCount.
    keysDown_[static_cast<size_t>(key)] = down;
    Input::FeedKey(key, down);
}

void SdlInputFeed::ReleaseAll() {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i].used) {
            // Freeing the slot also means that later motion or lifting of this finger finds no id
            // and is ignored until it goes down anew.
            fingers_[i].used = false;
            Input::FeedTouch(static_cast<int>(i), fingers_[i].position, TouchPhase::Canceled);
        }
    }
    // Iterates over a copy, because FeedMouseButton erases from buttonsDown_ and would invalidate
    // the loop's iterators. Releasing the last button also ends the mouse capture.
    const std::vector<int> buttons = buttonsDown_;
    for (const int button : buttons) {
        FeedMouseButton(button, false);
    }
    for (int key = 0; key < KeyCodeCount; ++key) {
        if (keysDown_[static_cast<size_t>(key)]) {
            FeedKey(static_cast<KeyCode>(key), false);
        }
    }
}

bool SdlInputFeed::Feed(const SDL_Event& event, SDL_Window* window) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            Input::FeedMousePosition(ToScreen(window, event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first, so the press or release is registered where it happened
            // rather than at the last motion.
            Input::FeedMousePosition(ToScreen(window, event.button.x, event.button.y));
            FeedMouseButton(MouseButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool began = event.type == SDL_FINGERDOWN;
            const int id = FingerId(event.tfinger.fingerId, began);
            if (id < 0) {
                return true;  // a finger that went down before the window had focus
            }
            Finger& finger = fingers_[static_cast<size_t>(id)];
            // SDL gives touch positions as fractions of the window with y pointing down, so y is
            // flipped: 0.25 on a screen 1200 high becomes 900. The position is stored because
            // ReleaseAll needs it for the cancel.
            finger.position = {event.tfinger.x * static_cast<float>(Screen::width()),
                               (1.0f - event.tfinger.y) * static_cast<float>(Screen::height())};
            const TouchPhase phase = began                            ? TouchPhase::Began
                                     : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                      : TouchPhase::Ended;
            Input::FeedTouch(id, finger.position, phase);
            if (event.type == SDL_FINGERUP) {
                // The slot is released only after the final phase was fed under its id.
                finger.used = false;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A key without a mapping is dropped, yet the event still counts as input.
            if (const auto key = KeyOf(event.key.keysym.sym)) {
                FeedKey(*key, event.type == SDL_KEYDOWN);
            }
            return true;
        case SDL_TEXTINPUT:
            Input::FeedText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace stage
