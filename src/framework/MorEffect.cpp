#include "framework/MorEffect.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace Morva {

void MorEffect::Fields(stage::FieldVisitor& fields) {
    fields("animationCurve", animationCurve);
    fields("cycleDuration", cycleDuration);
}

void MorEffect::Start() {
    StartSequence(Cycle());
}

stage::Sequence MorEffect::Cycle() {
    const stage::Ref<MorEffect> self(this);
    float timer = 0.0f;
    while (self && self->enabled()) {
        timer += stage::Time::deltaTime();
        // One cycle off at most: a frame longer than a cycle lands past its end.
        if (timer > cycleDuration) {
            timer -= cycleDuration;
        }
        const float nt = timer / cycleDuration;
        UpdateEffect(nt, animationCurve.Evaluate(nt));
        co_await stage::NextFrame{};
    }
}

}  // namespace Morva
