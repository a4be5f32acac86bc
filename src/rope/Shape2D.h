#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"
#include "rope/PlacedShape.h"
#include "rope/Shape2DGeometry.h"
#include "rope/ShapePose.h"

// A solid polygon of the level (rock, wall, block): the rope wraps its corners and the hook
// slides along its outline. Authored as "corners" in local space, in order around the outline,
// and optionally "normals", one unit outward normal per corner; left out (or empty), they are
// computed. A shape with fewer than three corners, normals that do not match its corners or an
// outline enclosing no area is refused when the level loads.
//
// When it wakes it moves its object to the "Shape2D" layer and gives the object a matching
// PolygonCollider2D (what the hook's casts hit) and PolygonRenderer (drawn in the flat rock
// style unless the object brings its own).
class Shape2D final : public stage::Component {
public:
    static constexpr const char* LayerName = "Shape2D";

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;

    // For shapes made in code: sets the outline as loading would (collider and drawing follow),
    // or logs why it cannot and keeps the old one.
    bool SetOutline(std::vector<stage::Vector2> corners,
                    std::optional<std::vector<stage::Vector2>> normals = std::nullopt);

    // Null until an outline is set.
    const Shape2DGeometry* Geometry() const { return geometry ? &*geometry : nullptr; }
    // Where the shape stands now.
    ShapePose Pose() const;
    PlacedShape Placed() const { return {Geometry(), Pose()}; }

private:
    void MatchCollider();
    void MatchRenderer();

    std::vector<stage::Vector2> corners;  // local space, around the outline
    std::vector<stage::Vector2> normals;  // one per corner; empty: computed

    // Run-time state.
    std::optional<Shape2DGeometry> geometry;  // validated outline, built at load
    bool awake = false;                       // collider and drawing are matched to the outline
};
