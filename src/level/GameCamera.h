#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Rect.h"
#include "platform/render/Camera.h"

// Frames one checkpoint's area at a time and glides to the next. When the view's shape changes
// (a resized window), the current frame is fitted again at once.
class GameCamera final : public stage::Component {
public:
    static constexpr float VerticalMargin = 3.0f;  // kept above and below every frame
    static constexpr float GlideDuration = 0.3f;

    // Frames `missionBounds` at once, or with a glide when `animate`.
    void Setup(stage::Rect missionBounds, bool animate);
    stage::Sequence SetupAnimated(float newSize, stage::Vector2 camCenter);

    // The orthographic size that fits `bounds` (plus the margins) in a view of `aspect`.
    static float FittingSize(stage::Rect bounds, float aspect);

    void Fields(stage::FieldVisitor& fields) override;
    void LateUpdate() override;

    stage::Ref<stage::Camera> cam;                     // the orthographic level camera
    stage::Ref<stage::Transform> backgroundTransform;  // scaled with the zoom; may be absent

    // Run-time state.
    float initSize = -1.0f;  // the authored size, taken at the first Setup

private:
    void Frame(stage::Vector2 center, float size);
    void ApplySize(float size);

    stage::Rect framedBounds_;   // the area last asked for
    float framedAspect_ = 0.0f;  // the view's shape it was fitted to; 0 before the first Setup
};
