#include "dudes/ExtraDudeEffect.h"

#include "framework/MorInterpolation.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "progression/DudeType.h"

void ExtraDudeEffect::Fields(stage::FieldVisitor& f) {
    f("dudeSpriteRenderer", dudeSpriteRenderer);
}

void ExtraDudeEffect::PlayEffect(const std::shared_ptr<DudeType>& dudeType, int order) {
    if (dudeSpriteRenderer) {
        if (dudeType) {
            dudeSpriteRenderer->sprite = dudeType->dudeWaitingModeSprite;
        }
        dudeSpriteRenderer->sortingOrder = order;
        dudeSpriteRenderer->color = stage::Color::white();
    }
    StartSequence(Flash());
}

// Fades in to full white at half time and back out.
stage::Sequence ExtraDudeEffect::Flash() {
    const Morva::MorInterpolation alpha(
        0.0f, 1.0f, Morva::MorEasing::GetEasingFunction(Morva::MorEasing::Ease::SmoothStart2Stop2));
    co_await Morva::MorSequences::PlayAnimationLoop(FlashDuration, [this, alpha](float n) {
        if (dudeSpriteRenderer) {
            dudeSpriteRenderer->color.a = alpha.InterpolatePingPong(2.0f * n);
        }
        return true;
    });
    stage::Destroy(object());
}
