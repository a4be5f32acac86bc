/*
 * Start launches one endless sequence, Tap, which alternates the scale animation in Press with a
 * swap of the hand's sprite. A cycle takes about 0.1 + 2 + 0.1 = 2.2 seconds.
 */
#include "level/TapToPull.h"

#include "framework/MorEasing.h"
#include "framework/MorInterpolationV2.h"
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
    // Checked once per cycle: when it fails the sequence ends, and only Start launches it.
    while (isActiveAndEnabled() && handImage) {
        co_await Press(true);
        handImage->SetSprite(handDownSprite);
        co_await stage::WaitSeconds{HoldDuration};
        handImage->SetSprite(handUpSprite);
        co_await Press(false);
        co_await stage::NextFrame{};
    }
}

// The press shrinks the hand with SmoothStop2; letting go plays the same interpolation in
// reverse, from the pressed scale back to the full one.
stage::Sequence TapToPull::Press(bool down) {
    const Morva::MorInterpolationV2 shrink(
        stage::Vector2::one(), {PressedScale, PressedScale},
        MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStop2));
    // The lambda's references stay valid because this coroutine's frame, which holds shrink and
    // down, outlives the awaited loop.
    co_await Morva::MorSequences::PlayAnimationLoop(PressDuration, [&](float n) {
        if (!handImage) {
            return false;
        }
        // Pressing runs from 1 at n = 0 to 0.8 at n = 1, releasing from 0.8 to 1.
        const stage::Vector2 scale = down ? shrink.Interpolate(n) : shrink.InterpolateReverse(n);
        handImage->transform().SetLocalScale({scale.x, scale.y, 1.0f});
        return true;
    });
}
