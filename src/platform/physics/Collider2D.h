#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "platform/physics/Affine2D.h"
#include "platform/physics/ShapePiece.h"

namespace stage {

class Rigidbody2D;

// Base of the 2D colliders: a shape on its object's physics layer, solid or a trigger. Without a
// Rigidbody2D on its object or a parent it is static and follows its transform; with one it
// moves with that body. The transform's scale applies to the shape. Changes reach the physics
// world before the next query or step.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Shifts the shape in the collider's own space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    int layer() const;  // its object's
    // The nearest enabled Rigidbody2D on the object or its parents; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // The world box around the shape as its transform places it now (zero size at the object's
    // position when the shape is unusable).
    Rect bounds() const;
    // Creation order: the tie-break of every query and trigger notification.
    uint64_t creationOrder() const { return creationOrder_; }

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Appends the shape's convex pieces, mapped by `toSpace` from the collider's own space.
    virtual void BuildPieces(const Affine2D& toSpace, std::vector<ShapePiece>& pieces) const = 0;
    // Why the authored shape cannot be used; empty when it can.
    virtual std::string AuthoringProblem() const { return {}; }
    // Call after changing anything the shape is built from.
    void ShapeChanged();
    // The problem of a box-like size that is not finite and positive both ways; empty if none.
    static std::string SizeProblem(Vector2 size);

    // The piece helpers take points in the collider's own space, before the offset.
    void AddPolygon(const Affine2D& toSpace, std::span<const Vector2> corners, float edgeRadius,
                    std::vector<ShapePiece>& pieces) const;
    void AddCircle(const Affine2D& toSpace, Vector2 center, float radius,
                   std::vector<ShapePiece>& pieces) const;

private:
    friend class PhysicsWorld;
    struct Link;  // the physics world's run-time state for this collider

    Rect MakeBounds() const;

    bool isTrigger_ = false;
    Vector2 offset_;
    uint64_t creationOrder_ = 0;
    std::unique_ptr<Link> link_;
};

}  // namespace stage
