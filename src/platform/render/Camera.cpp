/*
 * Converts points between world, viewport and screen space for an orthographic view, and keeps the
 * sorted list of enabled cameras that main() searches. Enabling inserts a camera, and disabling or
 * destroying it takes it out. Screen conversions go through viewport space, so the world mapping
 * exists once in each direction. Picture sizes come from pixelWidth() and pixelHeight(), which
 * switch from the screen to the target texture when one is set.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

namespace stage {
namespace {

// The enabled cameras in creation order, so main() is a short walk instead of a search of the
// world; game code asks for it every step.
std::vector<Camera*>& Cameras() {
    // Allocated once and not freed, so a camera destroyed late in program shutdown still finds a
    // live list to remove itself from.
    static std::vector<Camera*>* cameras = new std::vector<Camera*>;
    return *cameras;
}

// Removing a camera that is not in the list does nothing, so the destructor may call this after
// OnDisable already has.
void Remove(Camera* camera) {
    std::erase(Cameras(), camera);
}

}  // namespace

Camera::Camera() {
    static uint64_t next = 0;
    creationIndex_ = ++next;
}

void Camera::Fields(FieldVisitor& fields) {
    fields("orthographicSize", orthographicSize);
    fields("backgroundColor", backgroundColor);
    fields("main", isMain);
    fields("targetTexture", targetTexture);
}

void Camera::OnEnable() {
    std::vector<Camera*>& cameras = Cameras();
    // The insertion point keeps the list sorted by creation index, whatever the order of enabling:
    // with cameras 1 and 3 listed, enabling 2 puts it between them.
    const auto at = std::upper_bound(
        cameras.begin(), cameras.end(), this,
        [](const Camera* a, const Camera* b) { return a->creationIndex_ < b->creationIndex_; });
    cameras.insert(at, this);
}

void Camera::OnDisable() {
    Remove(this);
}

// Covers a camera destroyed while still listed; otherwise main() would follow a dangling pointer.
Camera::~Camera() {
    Remove(this);
}

Camera* Camera::main() {
    for (Camera* camera : Cameras()) {
        if (camera->isMain && !camera->targetTexture) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allEnabled() {
    return Cameras();
}

float Camera::aspect() const {
    return aspect_ > 0.0f ? aspect_
                          : static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()),
            screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // With orthographicSize 5 and aspect 2 the view is 10 units high and 20 wide, so viewport (1,
    // 0.5) lies 10 units to the camera's right.
    const float height = 2.0f * orthographicSize;
    const Vector3 local((viewport.x - 0.5f) * height * aspect(), (viewport.y - 0.5f) * height,
                        viewport.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Undoes ViewportToWorldPoint in reverse order: position first, then rotation.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float height = 2.0f * orthographicSize;
    return {local.x / (height * aspect()) + 0.5f, local.y / height + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize);
}

// pixel = S * R^-1 * (world - position) + centre, where S scales view units to pixels and flips
// y: the images of the world axes are S applied to the camera's inverse-rotated axes.
DrawMatrix Camera::WorldToPixelMatrix() const {
    const Transform& t = transform();
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    const float height = 2.0f * orthographicSize;
    // For an 800 x 600 picture, size 5 and no set aspect, both scales come to 60 pixels per unit;
    // a set aspect changes only the horizontal one.
    const float sx = static_cast<float>(pixelWidth()) / (height * aspect());
    const float sy = -static_cast<float>(pixelHeight()) / height;
    auto project = [sx, sy](Vector3 v) { return Vector2(v.x * sx, v.y * sy); };
    DrawMatrix m;
    m.x = project(inverse * Vector3::right());
    m.y = project(inverse * Vector3::up());
    m.z = project(inverse * Vector3::forward());
    const Vector2 centre(static_cast<float>(pixelWidth()) * 0.5f,
                         static_cast<float>(pixelHeight()) * 0.5f);
    const Vector3 p = t.position();
    // The origin is the pixel where world (0, 0, 0) lands. With an unrotated camera at x = 2, 60
    // pixels per unit and centre (400, 300), that is (280, 300).
    m.origin = centre - (m.x * p.x + m.y * p.y + m.z * p.z);
    return m;
}

}  // namespace stage
