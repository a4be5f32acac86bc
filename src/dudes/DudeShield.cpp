/*
 * Hands the shield's timer to the field visitor by name.
 */
#include "dudes/DudeShield.h"

#include "platform/core/FieldVisitor.h"

void DudeShield::Fields(stage::FieldVisitor& f) {
    f("timer", timer);
}
