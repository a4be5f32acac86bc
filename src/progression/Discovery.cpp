/*
 * Reads a discovery's fields and rejects one without an id.
 */
#include "progression/Discovery.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"

void Discovery::Fields(stage::FieldVisitor& f) {
    f("id", id);
    f("previewSprite", previewSprite);
    // Tested only after the visit above has filled id.
    if (id.empty()) {
        throw stage::LoadError("a discovery needs an \"id\"");
    }
}
