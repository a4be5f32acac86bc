/*
 * Works out an orthographic size and centre for an area, then applies them at once through Frame
 * or over time through SetupAnimated. Setup remembers the area and the view's aspect, and
 * LateUpdate compares that aspect with the camera's to refit the same area when it changes. Both
 * paths end in ApplySize, which keeps the background in step with the zoom.
 */
#include "level/GameCamera.h"

#include <algorithm>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "level/GameUIController.h"
#include "platform/core/FieldVisitor.h"

using Morva::MorEasing;

void GameCamera::Fields(stage::FieldVisitor& fields) {
    fields("cam", cam);
    fields("backgroundTransform", backgroundTransform);
    fields("hud", hud);
}

float GameCamera::FittingSize(stage::Rect bounds, float aspect, float coveredTop) {
    const float w = bounds.width;
    // The height the whole view needs so that its uncovered part holds the frame and margins.
    const float h = (bounds.height + 2.0f * VerticalMargin) / (1.0f - coveredTop);
    // Orthographic size is half the view's height. A 10 by 14 area with 0.2 covered needs h = (14
    // + 6) / 0.8 = 25, so w / h is 0.4: aspect 0.5 gives 12.5 from the height, aspect 0.25 gives
    // 10 / 0.25 / 2 = 20 from the width.
    if (aspect < w / h) {
        return w / aspect * 0.5f;  // the width decides
    }
    return h * 0.5f;
}

stage::Vector2 GameCamera::FramedCenter(stage::Rect bounds, float size, float coveredTop) {
    const stage::Vector2 center = bounds.center();
    // The covered strip is 2 * size * coveredTop high, and the camera rises by half of it. With
    // size 12.5 and 0.2 covered it rises 2.5, which leaves 10 units free on each side of the
    // area's centre.
    return {center.x, center.y + coveredTop * size};
}

float GameCamera::CoveredTop() const {
    const int pixelHeight = cam ? cam->pixelHeight() : 0;
    if (!hud || pixelHeight <= 0) {
        return 0.0f;
    }
    // The bar's bottom edge counts in pixels from the bottom of the view: 900 of 1000 leaves 0.1
    // covered.
    const float covered = 1.0f - hud->TopBarBottom() / static_cast<float>(pixelHeight);
    // The upper limit also keeps the divisor in FittingSize at 0.5 or more.
    return std::clamp(covered, 0.0f, 0.5f);
}

void GameCamera::Setup(stage::Rect missionBounds, bool animate) {
    if (!cam) {
        return;
    }
    // Taken only while still negative, because a later Setup would read a size that is already
    // zoomed.
    if (initSize < 0.0f) {
        initSize = cam->orthographicSize;
    }
    framedBounds_ = missionBounds;
    framedAspect_ = cam->aspect();
    const float coveredTop = CoveredTop();
    const float newSize = FittingSize(missionBounds, framedAspect_, coveredTop);
    const stage::Vector2 center = FramedCenter(missionBounds, newSize, coveredTop);
    if (animate) {
        StartSequence(SetupAnimated(newSize, center));
        return;
    }
    Frame(center, newSize);
}

void GameCamera::LateUpdate() {
    // A stored aspect of 0 means there is no frame to refit yet.
    if (!cam || framedAspect_ <= 0.0f || cam->aspect() == framedAspect_) {
        return;
    }
    // A glide aims at a size for the old shape, so it ends here: the refit lands on the frame
    // it was heading for.
    StopAllSequences();
    framedAspect_ = cam->aspect();
    const float coveredTop = CoveredTop();
    const float size = FittingSize(framedBounds_, framedAspect_, coveredTop);
    Frame(FramedCenter(framedBounds_, size, coveredTop), size);
}

void GameCamera::Frame(stage::Vector2 center, float size) {
    stage::Transform& camTransform = cam->transform();
    // Only x and y follow the frame; the camera keeps its depth.
    camTransform.SetPosition({center.x, center.y, camTransform.position().z});
    ApplySize(size);
}

stage::Sequence GameCamera::SetupAnimated(float newSize, stage::Vector2 camCenter) {
    const float startSize = cam->orthographicSize;
    const stage::Vector3 startPos = cam->transform().position();
    const stage::Vector2 startCenter{startPos.x, startPos.y};
    const auto ease = MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop2);
    co_await Morva::MorSequences::PlayAnimationLoop(GlideDuration, [&](float n) {
        // The camera is held by a Ref and can go away during the glide, so it is checked at each
        // step.
        if (!cam) {
            return false;
        }
        const stage::Vector2 center = MorEasing::Interpolate(startCenter, camCenter, n, ease);
        cam->transform().SetPosition({center.x, center.y, startPos.z});
        ApplySize(MorEasing::Interpolate(startSize, newSize, n, ease));
        return true;
    });
}

void GameCamera::ApplySize(float size) {
    cam->orthographicSize = size;
    if (backgroundTransform && initSize > 0.0f) {
        // Relative to the authored size: going from 10 to 15 scales the background to 1.5, so it
        // covers the same share of the view.
        const float scale = size / initSize;
        backgroundTransform->SetLocalScale({scale, scale, scale});
    }
}
