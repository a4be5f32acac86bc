/*
 * Stands between game code and a Box2D body that exists only part of the time. Settings are stored
 * in members and the physics world is then told to take them over; motion is read from the live
 * body when the link has one, and from stored values or the transform otherwise. Setters turn away
 * numbers that are not finite with a warning and leave the old value in place. Angles are degrees
 * on this side and radians in Box2D, so each crossing converts.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace stage {
namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Box2D carries a bad number into every body it touches; such input is refused at the door.
bool Refuse(const Rigidbody2D& body, const char* what) {
    Log::Warning("Rigidbody2D on '" + body.object().name() + "': " + what +
                 " must be a finite number; ignored");
    // Callers write "bad value && Refuse(...)": the constant true makes the warning appear only
    // for a bad value and then takes the early return.
    return true;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : link_(std::make_unique<Link>()) {}

Rigidbody2D::~Rigidbody2D() {
    // Also runs after OnDisable has already unregistered the body, or when it was never enabled,
    // so Unregister has to accept a body it does not hold.
    PhysicsWorld::Get().Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Stored before the call below, because the world is handed only this object and not the new
    // value.
    bodyType_ = type;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
    if (!std::isfinite(mass) && Refuse(*this, "the mass")) {
        return;
    }
    // A mass of 0 or -5 becomes 0.0001, so that dividing by the mass stays possible.
    mass_ = std::fmax(mass, 0.0001f);
    PhysicsWorld::Get().UpdateMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale) && Refuse(*this, "the gravity scale")) {
        return;
    }
    gravityScale_ = scale;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!std::isfinite(drag) && Refuse(*this, "the drag")) {
        return;
    }
    drag_ = drag;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) && Refuse(*this, "the angular drag")) {
        return;
    }
    angularDrag_ = drag;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    // The simulation changes the body's velocity, so the live value wins over the last one set.
    if (const b2Body* b = link_->body; b != nullptr) {
        return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!Finite(velocity) && Refuse(*this, "the velocity")) {
        return;
    }
    // Stored with or without a body, so a velocity set before the body exists is not lost.
    velocity_ = velocity;
    if (b2Body* b = link_->body; b != nullptr) {
        b->SetLinearVelocity({velocity.x, velocity.y});
    }
}

float Rigidbody2D::angularVelocity() const {
    if (const b2Body* b = link_->body; b != nullptr) {
        return b->GetAngularVelocity() * Mathf::Rad2Deg;
    }
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) && Refuse(*this, "the angular velocity")) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = link_->body; b != nullptr) {
        // 180 degrees per second goes in as about 3.14 radians per second.
        b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 Rigidbody2D::position() const {
    // With a body this is the simulated pose, so a transform the game has just moved does not show
    // here until the world has carried it over.
    if (const b2Body* b = link_->body; b != nullptr) {
        return {b->GetPosition().x, b->GetPosition().y};
    }
    return transform().position().xy();
}

float Rigidbody2D::rotation() const {
    if (const b2Body* b = link_->body; b != nullptr) {
        // Box2D does not wrap its angle: a body that has turned twice from 0 reads 720 here.
        return b->GetAngle() * Mathf::Rad2Deg;
    }
    return transform().eulerAngles().z;
}

bool Rigidbody2D::IsAwake() const {
    return link_->body != nullptr && link_->body->IsAwake();
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!Finite(position) && Refuse(*this, "MovePosition's position")) {
        return;
    }
    link_->targetPosition = position;
    PhysicsWorld::Get().MoveRequested(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "MoveRotation's angle")) {
        return;
    }
    // Kept in radians: 90 degrees is stored as about 1.571.
    link_->targetAngle = degrees * Mathf::Deg2Rad;
    PhysicsWorld::Get().MoveRequested(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = link_->body;
    // The number is tested first, so a bad force is reported even without a body. A good force
    // without a body is dropped silently, whereas a velocity would be kept.
    if ((!Finite(force) && Refuse(*this, "the force")) || b == nullptr) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        PhysicsWorld::Get().Sync();  // colliders just added must count in the mass now
        b->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        // Needs no sync: Box2D gathers forces and divides by the mass only in the step. The true
        // here and above wakes a sleeping body, which would otherwise ignore the push.
        b->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = link_->body;
    if ((!std::isfinite(torque) && Refuse(*this, "the torque")) || b == nullptr) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // An angular impulse is divided by the rotational inertia at once, so newly added
        // colliders must be counted first.
        PhysicsWorld::Get().Sync();
        b->ApplyAngularImpulse(torque, true);
    } else {
        b->ApplyTorque(torque, true);
    }
}

// Only the settings are visited; velocities and move targets are run-time state.
void Rigidbody2D::Fields(FieldVisitor& f) {
    f("bodyType", bodyType_);
    f("mass", mass_);
    f("gravityScale", gravityScale_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("freezeRotation", freezeRotation_);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

}  // namespace stage
