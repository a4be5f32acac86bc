/*
 * Hands the whole object to Destroy in Start, with lifeTime as delay.
 */
#include "ui/DestroyLater.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

void DestroyLater::Fields(stage::FieldVisitor& f) {
    f("lifeTime", lifeTime);
}

void DestroyLater::Start() {
    stage::Destroy(object(), lifeTime);
}
