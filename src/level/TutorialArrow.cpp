/*
 * Start launches one sequence that moves the arrow up and down by writing its world position
 * directly.
 */
#include "level/TutorialArrow.h"

#include "framework/MorEasing.h"
#include "framework/MorInterpolationV3.h"
#include "framework/MorSequences.h"
#include "platform/core/Transform.h"

void TutorialArrow::Start() {
    StartSequence(Bob());
}

// Up in even passes, down in odd ones.
stage::Sequence TutorialArrow::Bob() {
    // Read once, before the first move: the bob is fixed to this point, and a position set
    // elsewhere later is overwritten.
    const stage::Vector3 from = transform().position();
    const Morva::MorInterpolationV3 bob(
        from, from + stage::Vector3{0.0f, Rise, 0.0f},
        Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::SmoothStart2Stop2));
    co_await Morva::MorSequences::PlayAnimationLoopRepeat(PassDuration, [&](float n, int pass) {
        transform().SetPosition(bob.InterpolatePingPong(n, pass));
        return true;
    });
}
