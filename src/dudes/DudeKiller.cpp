/*
 * Records touches of a killing trigger in a stack for another system to work off, and finds where
 * a body should stick to the collider.
 */
#include "dudes/DudeKiller.h"

#include <algorithm>

#include "dudes/Dude.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"

void DudeKiller::Fields(stage::FieldVisitor& f) {
    f("impale", impale);
    if (GetComponent<stage::Collider2D>() == nullptr) {
        throw stage::LoadError("a dude killer needs a trigger collider on its object");
    }
}

void DudeKiller::OnTriggerEnter2D(stage::Collider2D& other) {
    // A collider without a Dude leaves an empty entry, which the reader of the stack skips.
    killedDudes.emplace_back(other.GetComponent<Dude>());
}

stage::Vector2 DudeKiller::GetClosestPoint(stage::Vector2 pos) {
    if (!killerCollider) {
        killerCollider = GetComponent<stage::Collider2D>();
    }
    if (!killerCollider) {
        return transform().position().xy();
    }
    const stage::Rect box = killerCollider->bounds();
    // A point inside the box comes back unchanged.
    return {std::clamp(pos.x, box.xMin(), box.xMax()), std::clamp(pos.y, box.yMin(), box.yMax())};
}
