#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PointerEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"

namespace stage {

class Graphic;
class Object;

// Routes the pointers (the left mouse button, or the touches while there are any) to the UI
// each frame. A press goes to the topmost raycast-target graphic under it: canvases by sorting
// order, then later siblings over earlier ones and children over their parents. The press's
// handler is the nearest button or input field holding that graphic, or else the graphic's own
// object; every enabled component there gets OnPointerDown, OnPointerUp and, when the pointer
// comes up over the same handler, OnPointerClick. Drags go to the nearest scrolling list holding
// the graphic (or else to the handler) once the pointer has moved pixelDragThreshold pixels; a
// list that starts scrolling takes the press over, so the button under the finger gets its
// OnPointerUp at once and no click. A disabled event system routes nothing and reports no
// pointer over the UI. Only the current one routes.
class EventSystem final : public Component {
public:
    // The pointer id of the mouse; touches use their finger ids.
    static constexpr int MousePointerId = -1;

    // The one marked with SetCurrent while it is enabled, else the first enabled one, else the
    // first one on an active object even if it is disabled; null when there is none.
    static EventSystem* current();
    static void SetCurrent(EventSystem* eventSystem);
    // Whether the pointer is over a UI element that takes presses, through the current event
    // system (false when there is none).
    static bool IsOnUI(int pointerId);

    bool IsPointerOverGameObject(int pointerId = MousePointerId) const;

    // The selected control: the button or input field last pressed.
    Object* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Object* selected);

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    // The topmost graphic taking presses at a screen point, or null.
    static Graphic* RaycastTopmost(Vector2 screenPoint);

    EventSystem();
    void Fields(FieldVisitor& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        int id = 0;
        bool active = false;  // held since a press this event system saw
        bool seen = false;    // reported this frame
        bool dragging = false;
        bool eligibleForClick = false;
        bool pressUpSent = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<Object> press;  // handler of down, up and click
        Ref<Object> drag;   // handler of drags
    };

    void Route(int id, Vector2 position, bool pressed, bool released, bool clicks);
    void Press(Pointer& pointer, Vector2 position);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, bool clicks);
    Pointer& PointerFor(int id);
    Pointer* FindPointer(int id);

    int pixelDragThreshold_ = 10;

    // Run-time state.
    Ref<Object> selected_;
    std::vector<Pointer> pointers_;  // slots reused as pointers come and go
};

}  // namespace stage
