#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/Collider2D.h"

class Dude;

// A static killing area (spikes, blades): its trigger notes every dude that touches it, and the
// killer system kills them in the next fixed step. An impaling killer keeps the bodies stuck on
// itself instead of letting them fly off.
class DudeKiller final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // The point of the collider's world box nearest to `pos`.
    stage::Vector2 GetClosestPoint(stage::Vector2 pos);

    bool impale = false;  // authored

    // Run-time state
    std::vector<stage::Ref<Dude>> killedDudes;  // touched since the last step; popped from the back

private:
    stage::Ref<stage::Collider2D> killerCollider;  // its own, looked up on first use
};
