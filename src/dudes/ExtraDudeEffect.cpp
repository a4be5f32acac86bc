/*
 * Shows a dude type's waiting sprite, fades it in and out once, then destroys its own object.
 * PlayEffect sets sprite, order and colour before it starts Flash, which from then on changes only
 * the alpha.
 */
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
        // Without a type the renderer keeps the sprite it has.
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
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    stage::Sequence flash =
        Morva::MorSequences::PlayAnimationLoop(FlashDuration, [this, alpha](float n) {
            if (dudeSpriteRenderer) {
                // Doubling n puts the turning point at half time: n = 0.5 gives 1, the peak, and n
                // = 1 gives 2, faded out again.
                dudeSpriteRenderer->color.a = alpha.InterpolatePingPong(2.0f * n);
            }
            return true;
        });
    co_await std::move(flash);
    stage::Destroy(object());
}
