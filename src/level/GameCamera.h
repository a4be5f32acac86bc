#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Rect.h"
#include "platform/render/Camera.h"

class GameUIController;

// Frames one checkpoint's area at a time and glides to the next. When the view's shape changes
// (a resized window), the current frame is fitted again at once. The frame and its margins are
// fitted into the part of the view below the HUD's top bar, so nothing in it hides under the bar.
class GameCamera final : public stage::Component {
public:
    static constexpr float VerticalMargin = 3.0f;  // kept above and below every frame
    static constexpr float GlideDuration = 0.3f;

    // Frames `missionBounds` at once, or with a glide when `animate`.
    void Setup(stage::Rect missionBounds, bool animate);
    stage::Sequence SetupAnimated(float newSize, stage::Vector2 camCenter);

    // The orthographic size that fits `bounds` (plus the margins) in a view of `aspect` whose top
    // `coveredTop` (a fraction of the view's height) lies under the top bar.
    static float FittingSize(stage::Rect bounds, float aspect, float coveredTop = 0.0f);
    // Where the camera looks so that `bounds` sits centred in the uncovered part of a view of
    // orthographic `size`.
    static stage::Vector2 FramedCenter(stage::Rect bounds, float size, float coveredTop);

    void Fields(stage::FieldVisitor& fields) override;
    void LateUpdate() override;

    stage::Ref<stage::Camera> cam;                     // the orthographic level camera
    stage::Ref<stage::Transform> backgroundTransform;  // scaled with the zoom; may be absent
    stage::Ref<GameUIController> hud;                  // its top bar is kept clear; may be absent

    // Run-time state.
    float initSize = -1.0f;  // the authored size, taken at the first Setup

private:
    // The fraction of the view's height under the HUD's top bar, at most a half.
    float CoveredTop() const;
    void Frame(stage::Vector2 center, float size);
    void ApplySize(float size);

    stage::Rect framedBounds_;   // the area last asked for
    float framedAspect_ = 0.0f;  // the view's shape it was fitted to; 0 before the first Setup
};
