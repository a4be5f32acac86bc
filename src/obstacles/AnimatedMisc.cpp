/*
 * Keeps an animator switched off from Awake until the first trigger touch; later touches just
 * enable it again, as nothing here turns it off.
 */
#include "obstacles/AnimatedMisc.h"

#include "platform/core/FieldVisitor.h"

void AnimatedMisc::Fields(stage::FieldVisitor& f) {
    f("animator", animator);
}

void AnimatedMisc::Awake() {
    if (animator) {
        animator->SetEnabled(false);
    }
}

void AnimatedMisc::OnTriggerEnter2D(stage::Collider2D& /*other*/) {
    if (animator) {
        animator->SetEnabled(true);
    }
}
