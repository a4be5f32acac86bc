/*
 * Checks the numbers callers pass and forwards the work to the shared PhysicsWorld. Casts are
 * normalized into a CastShape by MakeCast, and overlaps become a Box2D shape with a transform. The
 * single-result calls wrap the buffer versions with a buffer of one, so both follow the same
 * ordering rules. Input that is not finite gives a warning and no hits.
 */
#include "platform/physics/Physics2D.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace stage {
namespace {

// Casts of unlimited length stop here; the broad phase needs an end point.
constexpr float LongestCast = 1e6f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Fills `cast` only when it returns true, so callers must stop on false. `query` serves just to
// name the call in the warning.
bool MakeCast(const char* query, Vector2 origin, float radius, Vector2 direction, float distance,
              PhysicsWorld::CastShape& cast) {
    // Infinity is the default distance and has to pass here, so distance is tested for NaN alone;
    // the other values must be finite.
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || !std::isfinite(radius)) {
        Log::Warning(std::string("Physics2D.") + query +
                     ": origin, direction, distance and radius must be numbers; no hits");
        return false;
    }
    cast.origin = origin;
    // The exact tests measure distance along a unit direction. If normalizing gives zero, the
    // length becomes 0 and the cast reports only what it touches at its start. An infinite
    // distance becomes 1e6 and a distance of -3 becomes 0.
    cast.direction = direction.normalized();
    cast.length =
        cast.direction == Vector2::zero() ? 0.0f : Mathf::Clamp(distance, 0.0f, LongestCast);
    cast.radius = std::fmax(radius, 0.0f);
    return true;
}

// The caller folds all its extents into the one `extent` value, so a single test covers them.
bool ValidOverlap(const char* query, Vector2 point, float extent) {
    if (Finite(point) && std::isfinite(extent)) {
        return true;
    }
    Log::Warning(std::string("Physics2D.") + query + ": the area must be finite; no hits");
    return false;
}

}  // namespace

void Physics2D::ApplySettings(const nlohmann::json& physics) {
    PhysicsWorld::Get().ApplySettings(physics);
}

Vector2 Physics2D::gravity() {
    const b2Vec2 g = PhysicsWorld::Get().gravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    // A gravity that is not finite is ignored without a message, and the previous one stays in
    // force.
    if (Finite(gravity)) {
        PhysicsWorld::Get().SetGravity({gravity.x, gravity.y});
    }
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

// The world stores which layers collide, so the answer is turned round here.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsWorld::Get().Collides(layer1, layer2);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return PhysicsWorld::Get().CollisionMask(layer);
}

bool Physics2D::Simulate(float deltaTime) {
    return PhysicsWorld::Get().Simulate(deltaTime);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

uint64_t Physics2D::LayersVersion(uint32_t layerMask) {
    return PhysicsWorld::Get().LayersVersion(layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask) {
    // With no hit this object is returned as it was constructed; the count from the call below is
    // not needed.
    RaycastHit2D hit;
    RaycastNonAlloc(origin, direction, {&hit, 1}, distance, layerMask);
    return hit;
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, uint32_t layerMask) {
    PhysicsWorld::CastShape cast;
    if (!MakeCast("Raycast", origin, 0.0f, direction, distance, cast)) {
        return 0;
    }
    return PhysicsWorld::Get().Cast(cast, layerMask, results);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   uint32_t layerMask) {
    RaycastHit2D hit;
    CircleCastNonAlloc(origin, radius, direction, {&hit, 1}, distance, layerMask);
    return hit;
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                  std::span<RaycastHit2D> results, float distance,
                                  uint32_t layerMask) {
    PhysicsWorld::CastShape cast;
    if (!MakeCast("CircleCast", origin, radius, direction, distance, cast)) {
        return 0;
    }
    return PhysicsWorld::Get().Cast(cast, layerMask, results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, uint32_t layerMask) {
    // Stays null when nothing overlaps or the input is refused.
    Collider2D* found = nullptr;
    OverlapCircleNonAlloc(point, radius, {&found, 1}, layerMask);
    return found;
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     uint32_t layerMask) {
    if (!ValidOverlap("OverlapCircle", point, radius)) {
        return 0;
    }
    b2CircleShape circle;
    circle.m_p.Set(point.x, point.y);
    circle.m_radius = std::fmax(radius, 0.0f);
    // The circle's centre is already in world coordinates, so the transform must add nothing.
    b2Transform xf;
    xf.SetIdentity();
    return PhysicsWorld::Get().Overlap(circle, xf, layerMask, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, uint32_t layerMask) {
    Collider2D* found = nullptr;
    OverlapBoxNonAlloc(point, size, angle, {&found, 1}, layerMask);
    return found;
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle,
                                  std::span<Collider2D*> results, uint32_t layerMask) {
    // Adding the values tests all three at once: a NaN or infinity in one of them keeps the sum
    // from being finite, and opposite infinities add up to NaN.
    if (!ValidOverlap("OverlapBox", point, size.x + size.y + angle)) {
        return 0;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of (4, 2) becomes 2 and 1. The absolute value lets a
    // negative size stand for the same box.
    box.SetAsBox(0.5f * std::fabs(size.x), 0.5f * std::fabs(size.y));
    box.m_radius = 0.0f;  // the box itself, without a contact skin
    // b2Rot takes radians, while the interface takes degrees.
    const b2Transform xf(b2Vec2(point.x, point.y), b2Rot(angle * Mathf::Deg2Rad));
    return PhysicsWorld::Get().Overlap(box, xf, layerMask, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
    if (!ValidOverlap("OverlapPoint", point, 0.0f)) {
        return nullptr;
    }
    // A circle of radius 0 lets a point go through the same overlap test as the other shapes.
    b2CircleShape dot;
    dot.m_p.Set(point.x, point.y);
    dot.m_radius = 0.0f;
    b2Transform xf;
    xf.SetIdentity();
    Collider2D* found = nullptr;
    PhysicsWorld::Get().Overlap(dot, xf, layerMask, {&found, 1});
    return found;
}

}  // namespace stage
