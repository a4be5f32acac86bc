/*
 * Turns events fed at arbitrary moments into input state that stays steady for a whole frame. The
 * Feed methods only queue events, apart from touch support, which also takes effect at once.
 * BeginFrame, run by the hook that InstallInput adds, takes the queue, clears the one-frame flags
 * and text, applies the events in order and then works out the touches. The getters read the
 * result from one shared state, so what is fed during a frame shows up in the next.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace stage {
namespace {

constexpr int MouseButtonCount = 5;

// Held, pressed-this-frame and released-this-frame flags of a set of buttons.
template <int Count>
struct ButtonStates {
    std::array<bool, Count> held{};
    std::array<bool, Count> down{};
    std::array<bool, Count> up{};

    // Held buttons carry over from frame to frame; the other two flags last for one.
    void BeginFrame() {
        down.fill(false);
        up.fill(false);
    }
    // Repeated presses (key repeat) and releases of a released button change nothing.
    void Apply(int index, bool pressed) {
        // A press and a release within one frame leave held false but both down and up true, so a
        // quick click is not lost.
        if (pressed && !held[index]) {
            held[index] = true;
            down[index] = true;
        } else if (!pressed && held[index]) {
            held[index] = false;
            up[index] = true;
        }
    }
};

struct InputState {
    ButtonStates<MouseButtonCount> mouse;
    ButtonStates<KeyCodeCount> keys;
    Vector2 mousePosition;
    std::vector<Touch> touches;
    std::deque<TouchEvent> waitingTouchEvents;  // fed, but due in a later frame
    std::string text;
    bool touchSupported = false;

    std::vector<InputEvent> pending;      // fed since the last BeginFrame
    std::vector<InputEvent> frameEvents;  // what the last BeginFrame applied
    int hookId = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

bool IsEnd(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// The pointer holds only until the list next changes, so it is looked up afresh for each event.
Touch* FindTouch(std::vector<Touch>& touches, int fingerId) {
    const auto it = std::find_if(touches.begin(), touches.end(),
                                 [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it != touches.end() ? &*it : nullptr;
}

// Turns the touch events due this frame into the touches' phases. A finger takes at most one
// beginning or one end per frame; whatever follows it waits for the next frame, so no phase is
// ever skipped.
void UpdateTouches(InputState& state) {
    // A finished touch stays readable for the frame that reports its end and goes at the start of
    // the next.
    std::erase_if(state.touches, [](const Touch& t) { return IsEnd(t.phase); });

    // Runs parallel to state.touches by index. From here on both lists only grow, and together, so
    // entry i keeps belonging to touch i.
    std::vector<Vector2> previous;
    previous.reserve(state.touches.size());
    for (Touch& touch : state.touches) {
        previous.push_back(touch.position);
        touch.phase = TouchPhase::Stationary;
    }

    std::set<int> closed;             // fingers whose later events wait for the next frame
    std::set<int> began;              // fingers that began this frame
    std::vector<TouchEvent> waiting;  // allocates only once an event waits (a deque would at once)
    for (const TouchEvent& event : state.waitingTouchEvents) {
        // Once one event of a finger waits, its later ones must wait too, or they would overtake
        // it.
        if (closed.contains(event.fingerId)) {
            waiting.push_back(event);
            continue;
        }
        Touch* touch = FindTouch(state.touches, event.fingerId);
        if (touch == nullptr) {
            if (event.phase != TouchPhase::Began) {
                continue;  // a move or end of a finger that never began
            }
            state.touches.push_back({event.fingerId, event.position, Vector2(), TouchPhase::Began});
            previous.push_back(event.position);
            began.insert(event.fingerId);
            continue;
        }
        // If finger 7 sends a beginning, an end and a new beginning in one frame, this frame shows
        // Began, the next Ended and the third Began again. Moves in the first frame only shift the
        // position, so the phase stays Began.
        if (began.contains(event.fingerId)) {
            if (IsEnd(event.phase)) {
                waiting.push_back(event);
                closed.insert(event.fingerId);
            } else {
                touch->position = event.position;
            }
            continue;
        }
        touch->position = event.position;
        if (IsEnd(event.phase)) {
            touch->phase = event.phase;
            closed.insert(event.fingerId);
        } else if (event.phase == TouchPhase::Moved || event.phase == TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;  // a repeated beginning moves the finger
        }
    }
    // The left-over events go back first; BeginFrame appends newer ones behind them, which keeps
    // each finger's events in order.
    state.waitingTouchEvents.assign(waiting.begin(), waiting.end());

    for (size_t i = 0; i < state.touches.size(); ++i) {
        Touch& touch = state.touches[i];
        // Covers all the moves of the frame: from x 10, moves to 12 and then 15 give a delta of 5.
        // A touch that has just begun has no earlier position to measure from.
        touch.deltaPosition =
            touch.phase == TouchPhase::Began ? Vector2() : touch.position - previous[i];
    }
}

}  // namespace

// An unknown button number reads as not pressed, here and in the two methods below.
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MouseButtonCount && State().mouse.held[button];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MouseButtonCount && State().mouse.down[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MouseButtonCount && State().mouse.up[button];
}
Vector2 Input::mousePosition() {
    return State().mousePosition;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    STAGE_ASSERT(index >= 0 && index < static_cast<int>(touches.size()),
                 "GetTouch index out of range");
    // Checked again so that an index out of range gives an empty touch even where the assertion
    // lets execution continue.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[index];
}
bool Input::touchSupported() {
    return State().touchSupported;
}

bool Input::GetKey(KeyCode key) {
    return State().keys.held[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keys.down[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keys.up[static_cast<int>(key)];
}
const std::string& Input::inputString() {
    return State().text;
}

void Input::FeedMouseButton(int button, bool down) {
    Feed(MouseButtonEvent{button, down});
}
void Input::FeedMousePosition(Vector2 position) {
    Feed(MousePositionEvent{position});
}
void Input::FeedTouch(int fingerId, Vector2 position, TouchPhase phase) {
    Feed(TouchEvent{fingerId, position, phase});
}
void Input::FeedKey(KeyCode key, bool down) {
    Feed(KeyEvent{key, down});
}
void Input::FeedText(const std::string& text) {
    Feed(TextEvent{text});
}
void Input::SetTouchSupported(bool supported) {
    Feed(TouchSupportEvent{supported});
}

void Input::Feed(const InputEvent& event) {
    InputState& state = State();
    // Whether touches exist is a fact of the device, not of a frame: it holds at once.
    if (const auto* support = std::get_if<TouchSupportEvent>(&event)) {
        state.touchSupported = support->supported;
    }
    // A touch support event is queued as well, so frameEvents lists it, although BeginFrame has
    // nothing left to apply.
    state.pending.push_back(event);
}

const std::vector<InputEvent>& Input::frameEvents() {
    return State().frameEvents;
}

void Input::BeginFrame() {
    InputState& state = State();
    state.frameEvents = std::move(state.pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new events
    // are fed.
    state.pending.clear();
    // The flags must be cleared before the loop below, which sets them for the new frame.
    state.mouse.BeginFrame();
    state.keys.BeginFrame();
    state.text.clear();

    for (const InputEvent& event : state.frameEvents) {
        if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
            // Numbers out of range are skipped because Apply indexes its arrays unchecked; the
            // event still appears in frameEvents.
            if (button->button >= 0 && button->button < MouseButtonCount) {
                state.mouse.Apply(button->button, button->down);
            }
        } else if (const auto* move = std::get_if<MousePositionEvent>(&event)) {
            state.mousePosition = move->position;
        } else if (const auto* touch = std::get_if<TouchEvent>(&event)) {
            state.waitingTouchEvents.push_back(*touch);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            const int index = static_cast<int>(key->key);
            if (index >= 0 && index < KeyCodeCount) {
                state.keys.Apply(index, key->down);
            }
        } else if (const auto* text = std::get_if<TextEvent>(&event)) {
            state.text += text->text;
        }
    }
    // Needed even when no event came: it turns resting touches Stationary, removes the ended ones
    // and takes up the events held back earlier.
    UpdateTouches(state);
}

void Input::Reset() {
    // The hook outlives a reset. If its id were lost, InstallInput would add a second one, and the
    // extra BeginFrame would wipe the down and up flags just set.
    const int hookId = State().hookId;
    State() = InputState{};
    State().hookId = hookId;
}

void InstallInput() {
    InputState& state = State();
    // An id of 0 stands for not installed, so repeated calls add no further hook.
    if (state.hookId != 0) {
        return;
    }
    state.hookId = Engine::AddHook(FramePhase::BeforeFrame, [] { Input::BeginFrame(); });
}

}  // namespace stage
