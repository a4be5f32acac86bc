#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace stage {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A body that the physics world moves: the colliders on its object and on children without a
// body of their own move with it. After each simulation step the world writes the body's pose
// to its transform; a transform moved by the game teleports the body before the next query or
// step. Angles are in degrees.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void SetMass(float mass);  // at least 0.0001
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;
    bool IsAwake() const;

    // Reached during the next simulation step, sweeping (a kinematic body pushes what is in the
    // way); the last call before the step counts.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);
    // Force mode: applied over the next step. Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Link;  // the physics world's run-time state for this body

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    Vector2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0.0f;  // degrees per second, kept while there is no body
    std::unique_ptr<Link> link_;
};

}  // namespace stage
