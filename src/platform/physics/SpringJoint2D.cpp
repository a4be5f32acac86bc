/*
 * Applies a damped spring force to the object's dynamic body in each fixed step, towards the point
 * recorded at start.
 */
#include "platform/physics/SpringJoint2D.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"

namespace stage {

void SpringJoint2D::Fields(FieldVisitor& fields) {
    fields("frequency", frequency);
    fields("dampingRatio", dampingRatio);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(frequency > 0.0f) || !std::isfinite(frequency)) {
        throw LoadError("a spring's \"frequency\" must be above 0");
    }
    if (!(dampingRatio >= 0.0f) || !std::isfinite(dampingRatio)) {
        throw LoadError("a spring's \"dampingRatio\" must be 0 or more");
    }
}

void SpringJoint2D::Start() {
    const Rigidbody2D* body = object().GetComponent<Rigidbody2D>();
    // Falls back to the transform when the object has no body.
    anchor_ = body != nullptr ? body->position() : transform().position().xy();
}

void SpringJoint2D::FixedUpdate() {
    Rigidbody2D* body = object().GetComponent<Rigidbody2D>();
    if (body == nullptr || body->bodyType() != RigidbodyType2D::Dynamic) {
        return;
    }
    // With mass 1, frequency 2 and damping ratio 0.3, omega is about 12.57, stiffness 157.9 and
    // damping 7.54.
    const float omega = 2.0f * Mathf::PI * frequency;
    const float stiffness = body->mass() * omega * omega;
    const float damping = 2.0f * body->mass() * dampingRatio * omega;
    body->AddForce((anchor_ - body->position()) * stiffness - body->velocity() * damping);
}

}  // namespace stage
