/*
 * Runs one endless sequence from Start that swings the element between two fixed points, resting
 * before each move. Without a RectTransform the sequence ends at once.
 */
#include "level/AnchoredPosAnimation.h"

#include "framework/MorInterpolationV2.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

void AnchoredPosAnimation::Fields(stage::FieldVisitor& fields) {
    fields("movement", movement);
    fields("easing", easing);
    fields("duration", duration);
    fields("waitBetween", waitBetween);
}

void AnchoredPosAnimation::Start() {
    StartSequence(Nudge());
}

// Out on even passes, back on odd ones.
stage::Sequence AnchoredPosAnimation::Nudge() {
    stage::RectTransform* rect = GetComponent<stage::RectTransform>();
    if (rect == nullptr) {
        co_return;
    }
    // Both end points are taken once, before the loop, so passes do not drift. Later changes to
    // `movement` or `easing` have no effect, while `duration` and `waitBetween` are read again on
    // each pass.
    const stage::Vector2 from = rect->anchoredPosition();
    const Morva::MorInterpolationV2 move(from, from + movement,
                                         Morva::MorEasing::GetEasingFunction(easing));
    for (int pass = 0;; ++pass) {
        co_await stage::WaitSeconds{waitBetween};
        co_await Morva::MorSequences::PlayAnimationLoop(duration, [&](float n) {
            rect->SetAnchoredPosition(move.InterpolatePingPong(n, pass));
            return true;
        });
    }
}
