#include "level/GameCamera.h"

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"

using Morva::MorEasing;

void GameCamera::Fields(stage::FieldVisitor& fields) {
    fields("cam", cam);
    fields("backgroundTransform", backgroundTransform);
}

float GameCamera::FittingSize(stage::Rect bounds, float aspect) {
    const float w = bounds.width;
    const float h = bounds.height + 2.0f * VerticalMargin;
    if (aspect < w / h) {
        return w / aspect * 0.5f;  // the width decides
    }
    return h * 0.5f;
}

void GameCamera::Setup(stage::Rect missionBounds, bool animate) {
    if (!cam) {
        return;
    }
    if (initSize < 0.0f) {
        initSize = cam->orthographicSize;
    }
    framedBounds_ = missionBounds;
    framedAspect_ = cam->aspect();
    const stage::Vector2 center = missionBounds.center();
    const float newSize = FittingSize(missionBounds, framedAspect_);
    if (animate) {
        StartSequence(SetupAnimated(newSize, center));
        return;
    }
    Frame(center, newSize);
}

void GameCamera::LateUpdate() {
    if (!cam || framedAspect_ <= 0.0f || cam->aspect() == framedAspect_) {
        return;
    }
    // A glide aims at a size for the old shape, so it ends here: the refit lands on the frame
    // it was heading for.
    StopAllSequences();
    framedAspect_ = cam->aspect();
    Frame(framedBounds_.center(), FittingSize(framedBounds_, framedAspect_));
}

void GameCamera::Frame(stage::Vector2 center, float size) {
    stage::Transform& camTransform = cam->transform();
    camTransform.SetPosition({center.x, center.y, camTransform.position().z});
    ApplySize(size);
}

stage::Sequence GameCamera::SetupAnimated(float newSize, stage::Vector2 camCenter) {
    const float startSize = cam->orthographicSize;
    const stage::Vector3 startPos = cam->transform().position();
    const stage::Vector2 startCenter{startPos.x, startPos.y};
    const auto ease = MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop2);
    co_await Morva::MorSequences::PlayAnimationLoop(GlideDuration, [&](float n) {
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
        const float scale = size / initSize;
        backgroundTransform->SetLocalScale({scale, scale, scale});
    }
}
