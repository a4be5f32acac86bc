/*
 * Turns mouse and touch state into pointer hooks on UI objects. Each frame Update passes every
 * reported pointer to Route, which runs Press, Move and Release on that pointer's slot; Press
 * picks the handlers by raycast and the slot remembers them until Release. Hooks may disable this
 * system in mid-route, and OnDisable then releases the held slots, so the code sets its state
 * before it sends and checks the active flag again afterwards. Systems share a registry from which
 * current() picks the one that routes.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace stage {
namespace {

using PointerHook = void (Component::*)(const PointerEvent&);

struct Registry {
    std::vector<EventSystem*> enabled;  // in the order they were enabled
    Ref<EventSystem> marked;
};

Registry& Systems() {
    static Registry registry;
    return registry;
}

template <typename T>
bool HasWorking(const Object& object) {
    const T* component = object.GetComponent<T>();
    return component != nullptr && component->isActiveAndEnabled();
}

// Every enabled component of the handler hears the hook; one may switch the object off, add
// components or destroy things as it runs.
void Send(PointerHook hook, Object* target, const PointerEvent& event) {
    if (target == nullptr || !target->activeInHierarchy()) {
        return;
    }
    // The Ref ends the loop once the target is destroyed. Indexing with a fresh size each round
    // copes with a hook that adds components, where an iterator could dangle.
    const Ref<Object> alive(target);
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component& component = *target->components()[i];
        if (component.isActiveAndEnabled()) {
            (component.*hook)(event);
        }
    }
}

// Disabled controls are passed over, so a press on one can reach a working button further up. With
// no control above, the hit object itself handles the press.
Object* PressHandler(Object& hit) {
    for (Object* o = &hit; o != nullptr; o = o->parentObject()) {
        if (HasWorking<Button>(*o) || HasWorking<InputField>(*o)) {
            return o;
        }
    }
    return &hit;
}

Object* DragHandler(Object& hit, Object* pressHandler) {
    for (Object* o = &hit; o != nullptr; o = o->parentObject()) {
        if (HasWorking<ScrollRect>(*o)) {
            return o;
        }
    }
    return pressHandler;
}

// Disabling just the raycaster leaves a canvas visible but lets presses through to the canvases
// below it.
bool TakesPresses(const Canvas& canvas) {
    const GraphicRaycaster* raycaster = canvas.GetComponent<GraphicRaycaster>();
    return canvas.isShown() && raycaster != nullptr && raycaster->enabled();
}

// Top first: children after their parent are drawn over it, later siblings over earlier ones.
// A canvas inside this one is searched in its own place in the stack, not here.
Graphic* TopmostIn(const Object& object, const Object& canvasObject, Vector2 point,
                   const Rect* clip) {
    // Lives in this call's frame because clip points to it during the recursion. Nested masks
    // intersect: x from 0 to 100 inside a clip from 50 to 200 leaves 50 to 100.
    Rect masked;
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>();
        mask != nullptr && mask->enabled()) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
            const Rect own = rect->screenRect();
            masked = clip == nullptr ? own
                                     : Rect::MinMaxRect(std::max(own.xMin(), clip->xMin()),
                                                        std::max(own.yMin(), clip->yMin()),
                                                        std::min(own.xMax(), clip->xMax()),
                                                        std::min(own.yMax(), clip->yMax()));
            clip = &masked;
        }
    }
    // Rejects the whole subtree at once. Without a mask there is no such test against the parent's
    // bounds, so a child reaching outside its parent can still be hit.
    if (clip != nullptr && !clip->Contains(point)) {
        return nullptr;
    }
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Object& child = (*it)->object();
        if (!child.activeInHierarchy() || child.GetComponent<Canvas>() != nullptr) {
            continue;
        }
        if (Graphic* hit = TopmostIn(child, canvasObject, point, clip)) {
            return hit;
        }
    }
    // Tested after the children, since they are drawn over it.
    Graphic* graphic = Graphic::On(object);
    if (graphic != nullptr && graphic->raycastTarget() && graphic->isActiveAndEnabled() &&
        graphic->rectTransform().ContainsScreenPoint(point)) {
        return graphic;
    }
    return nullptr;
}

bool PointerPosition(int pointerId, Vector2& position) {
    if (pointerId == EventSystem::MousePointerId) {
        position = Input::mousePosition();
        return true;
    }
    // A touch can be found only while Input reports it; after that the id counts as being over
    // nothing.
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.fingerId == pointerId) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() {
    // More than four pointers held at once still grow the vector and move the slots, so a Pointer
    // reference must not be kept across a later PointerFor call.
    pointers_.reserve(4);
}

EventSystem* EventSystem::current() {
    Registry& registry = Systems();
    // The mark outlasts a disable, so a marked system takes over again as soon as it is
    // re-enabled.
    if (EventSystem* marked = registry.marked.Get();
        marked != nullptr && marked->isActiveAndEnabled()) {
        return marked;
    }
    if (!registry.enabled.empty()) {
        return registry.enabled.front();
    }
    return FindObjectOfType<EventSystem>();
}

void EventSystem::SetCurrent(EventSystem* eventSystem) {
    Systems().marked = eventSystem;
}

bool EventSystem::IsOnUI(int pointerId) {
    const EventSystem* events = current();
    return events != nullptr && events->IsPointerOverGameObject(pointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position;
    return isActiveAndEnabled() && PointerPosition(pointerId, position) &&
           RaycastTopmost(position) != nullptr;
}

void EventSystem::SetSelectedGameObject(Object* selected) {
    Object* previous = selected_.Get();
    if (previous == selected) {
        return;
    }
    // Stored before the input fields are told, so a nested call that selects the same object
    // returns at once.
    selected_ = selected;
    if (previous != nullptr) {
        if (InputField* field = previous->GetComponent<InputField>()) {
            field->DeactivateInputField();
        }
    }
    // Deactivating the old field may have changed the selection again; only an object that is
    // still selected gets activated.
    if (selected != nullptr && selected_.Get() == selected) {
        if (InputField* field = selected->GetComponent<InputField>()) {
            field->ActivateInputField();
        }
    }
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    const auto& stack = Canvas::Stack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const Canvas& canvas = **it;
        if (!TakesPresses(canvas)) {
            continue;
        }
        if (Graphic* hit = TopmostIn(canvas.object(), canvas.object(), screenPoint, nullptr)) {
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Fields(FieldVisitor& fields) {
    fields("pixelDragThreshold", pixelDragThreshold_);
}

void EventSystem::OnEnable() {
    Systems().enabled.push_back(this);
}

// Presses in progress end without a click, so that no button stays pressed; the selection goes.
void EventSystem::OnDisable() {
    // Leaves the list before the releases below send hooks, so that current() does not find this
    // system there in the meantime.
    std::erase(Systems().enabled, this);
    for (Pointer& pointer : pointers_) {
        if (pointer.active) {
            Release(pointer, false);
        }
    }
    SetSelectedGameObject(nullptr);
}

void EventSystem::Update() {
    if (current() != this) {
        return;
    }
    for (Pointer& pointer : pointers_) {
        pointer.seen = false;
    }
    const int touchCount = Input::touchCount();
    if (touchCount > 0) {
        for (int i = 0; i < touchCount; ++i) {
            const Touch touch = Input::GetTouch(i);
            // A cancelled touch counts as released but may not click.
            Route(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                  touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled,
                  touch.phase != TouchPhase::Canceled);
        }
    } else {
        // Down and up in the same frame both arrive in this one call, which then presses, releases
        // and can click.
        Route(MousePointerId, Input::mousePosition(), Input::GetMouseButtonDown(0),
              Input::GetMouseButtonUp(0), true);
    }
    // A pointer that vanished without coming up (the mouse while fingers are down) ends quietly.
    for (Pointer& pointer : pointers_) {
        if (pointer.active && !pointer.seen) {
            Release(pointer, false);
        }
    }
}

void EventSystem::Route(int id, Vector2 position, bool pressed, bool released, bool clicks) {
    if (pressed) {
        Pointer& pointer = PointerFor(id);
        // A second press on a held slot means that the release was not seen, so the old press ends
        // without a click first.
        if (pointer.active) {
            Release(pointer, false);
        }
        pointer.seen = true;
        Press(pointer, position);
    }
    // Looked up again because hooks run by Press may have released the slot. A pointer that is not
    // held, such as a hovering mouse, also stops here.
    Pointer* pointer = FindPointer(id);
    if (pointer == nullptr || !pointer->active) {
        return;
    }
    pointer->seen = true;
    Move(*pointer, position);
    if (released && pointer->active) {
        Release(*pointer, clicks);
    }
}

void EventSystem::Press(Pointer& pointer, Vector2 position) {
    Graphic* hit = RaycastTopmost(position);
    // For a label inside a button inside a scrolling list, press becomes the button and drag the
    // list; without the list both are the button. A press on empty space leaves both null, yet
    // still holds the slot and clears the selection.
    Object* press = hit != nullptr ? PressHandler(hit->object()) : nullptr;
    Object* drag = hit != nullptr ? DragHandler(hit->object(), press) : nullptr;
    pointer.active = true;
    pointer.dragging = false;
    pointer.eligibleForClick = press != nullptr;
    pointer.pressUpSent = false;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.press = press;
    pointer.drag = drag;
    // PressHandler falls back to the plain graphic, so a non-null handler is not necessarily a
    // control.
    const bool selectable =
        press != nullptr && (HasWorking<Button>(*press) || HasWorking<InputField>(*press));
    SetSelectedGameObject(selectable ? press : nullptr);

    const PointerEvent event{pointer.id, position, position, Vector2::zero()};
    Send(&Component::OnPointerDown, press, event);
    // One object in both roles hears a single down, and a press that the first hook ended sends no
    // more.
    if (drag != press && pointer.active) {
        Send(&Component::OnPointerDown, drag, event);
    }
}

void EventSystem::Move(Pointer& pointer, Vector2 position) {
    const Vector2 delta = position - pointer.position;
    if (delta.Equals(Vector2::zero())) {
        return;
    }
    // Kept even when nothing takes drags, as Release raycasts at this position.
    pointer.position = position;
    Object* drag = pointer.drag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!pointer.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold_);
        // Compared as squares, from the press point. With a threshold of 10, a move of 6 pixels
        // (36 < 100) waits and a total of 10 starts the drag; the first OnDrag then carries only
        // the latest step, here 4 pixels.
        if ((position - pointer.pressPosition).sqrMagnitude() < threshold * threshold) {
            return;
        }
        pointer.dragging = true;
        Object* press = pointer.press.Get();
        // When one object holds both roles it keeps its click, so a drag that ends over the same
        // button still clicks it.
        if (press != nullptr && press != drag) {
            pointer.eligibleForClick = false;
            // Set before the hook runs, so that a Release triggered from inside it does not send a
            // second up.
            pointer.pressUpSent = true;
            Send(&Component::OnPointerUp, press,
                 {pointer.id, position, pointer.pressPosition, Vector2::zero()});
        }
    }
    if (pointer.active) {
        Send(&Component::OnDrag, drag, {pointer.id, position, pointer.pressPosition, delta});
    }
}

void EventSystem::Release(Pointer& pointer, bool clicks) {
    // Cleared before any hook, so that an OnDisable set off by one does not release this slot
    // again.
    pointer.active = false;
    Object* press = pointer.press.Get();
    Object* drag = pointer.drag.Get();
    const PointerEvent event{pointer.id, pointer.position, pointer.pressPosition, Vector2::zero()};
    // Found before OnPointerUp is sent, so what that hook hides or moves cannot change the click's
    // target. It stays null when no click is allowed, which never equals the non-null press below.
    Object* under = nullptr;
    if (clicks && pointer.eligibleForClick) {
        if (Graphic* hit = RaycastTopmost(pointer.position)) {
            under = PressHandler(hit->object());
        }
    }
    if (press != nullptr && !pointer.pressUpSent) {
        Send(&Component::OnPointerUp, press, event);
        if (under == press) {
            Send(&Component::OnPointerClick, press, event);
        }
    }
    // A separate drag handler got its own down in Press, so it gets its own up, whether or not a
    // drag began.
    if (drag != nullptr && drag != press) {
        Send(&Component::OnPointerUp, drag, event);
    }
    pointer.press = nullptr;
    pointer.drag = nullptr;
}

// Prefers the slot already bearing this id, then an idle one, then a new one. That order keeps ids
// unique among the slots in use, which FindPointer relies on when it returns the first match.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    if (Pointer* known = FindPointer(id)) {
        return *known;
    }
    for (Pointer& pointer : pointers_) {
        if (!pointer.active) {
            // Wiped so that nothing of the former pointer carries over; its old id goes as well.
            pointer = Pointer{};
            pointer.id = id;
            return pointer;
        }
    }
    Pointer& added = pointers_.emplace_back();
    added.id = id;
    return added;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& pointer : pointers_) {
        if (pointer.id == id) {
            return &pointer;
        }
    }
    return nullptr;
}

}  // namespace stage
