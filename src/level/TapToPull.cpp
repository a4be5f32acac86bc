#include "level/TapToPull.h"

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

using Morva::MorEasing;

void TapToPull::Fields(stage::FieldVisitor& fields) {
    fields("handImage", handImage);
    fields("handDownSprite", handDownSprite);
    fields("handUpSprite", handUpSprite);
}

void TapToPull::Start() {
    StartSequence(Tap());
}

stage::Sequence TapToPull::Tap() {
    while (isActiveAndEnabled() && handImage) {
        co_await Press(true);
        handImage->SetSprite(handDownSprite);
        co_await stage::WaitSeconds{HoldDuration};
        handImage->SetSprite(handUpSprite);
        co_await Press(false);
        co_await stage::NextFrame{};
    }
}

// The press shrinks the hand with SmoothStop2; letting go plays the same curve backwards.
stage::Sequence TapToPull::Press(bool down) {
    const auto ease = MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop2);
    const stage::Vector2 up = stage::Vector2::one();
    const stage::Vector2 pressed{PressedScale, PressedScale};
    co_await Morva::MorSequences::PlayAnimationLoop(PressDuration, [&](float n) {
        if (!handImage) {
            return false;
        }
        const stage::Vector2 scale = MorEasing::Interpolate(up, pressed, down ? n : 1.0f - n, ease);
        handImage->transform().SetLocalScale({scale.x, scale.y, 1.0f});
        return true;
    });
}
