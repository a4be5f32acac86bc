#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/DrawMatrix.h"
#include "platform/render/RenderTexture.h"

namespace stage {

// An orthographic camera looking down +z from its transform, showing 2 x orthographicSize world
// units of height and `aspect` times that of width. Screen points are pixels from the bottom
// left; viewport points run 0..1 across the view; both carry z as the distance in front of the
// camera. The frame is drawn through the main camera; a camera with a target texture draws the
// world into that texture first, and its pixels are the texture's.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height, world units
    Color backgroundColor{0.53f, 0.75f, 0.89f, 1.0f};
    bool isMain = true;                            // may be the main camera ("main")
    std::shared_ptr<RenderTexture> targetTexture;  // null: it draws nothing of its own

    Camera();
    void Fields(FieldVisitor& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    // The first active and enabled camera marked main without a target texture, in creation
    // order; null when none.
    static Camera* main();
    // The active and enabled cameras, in creation order.
    static const std::vector<Camera*>& allEnabled();

    // Width over height: the target texture's (else the screen's) unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // World space to picture pixels (y down from the top left), for drawing.
    DrawMatrix WorldToPixelMatrix() const;
    // Pixels one world unit spans vertically.
    float PixelsPerUnit() const;

private:
    float aspect_ = 0.0f;         // 0: follow the screen
    uint64_t creationIndex_ = 0;  // main() prefers the earliest
};

}  // namespace stage
