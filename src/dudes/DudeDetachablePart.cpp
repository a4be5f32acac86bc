#include "dudes/DudeDetachablePart.h"

#include "platform/core/FieldVisitor.h"

void DudeDetachablePart::Fields(stage::FieldVisitor& f) {
    f("audioSource", audioSource);
    f("dudeSpriteRenderer", dudeSpriteRenderer);
    f("bloodParticles", bloodParticles);
}
