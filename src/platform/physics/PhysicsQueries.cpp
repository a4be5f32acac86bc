// Ray casts, circle casts and overlaps. Box2D's broad phase finds the candidates; the exact tests
// are our own, on the authored shapes without the simulation's contact skin and in distances
// along a unit direction, so that results do not lose precision on long casts. The result lists
// keep themselves sorted in the documented order, which makes the broad phase's visiting order
// irrelevant.
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "platform/core/Object.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace stage {
namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Cast hits, nearest first, ties in the colliders' creation order, one per collider, at most as
// many as the buffer holds.
class HitList {
public:
    // The buffer must hold at least one entry. With an empty one, full() would be true at count 0
    // and Add would read the entry before the first; Cast returns early for that case.
    explicit HitList(std::span<RaycastHit2D> buffer) : buffer_(buffer) {}

    int count() const { return count_; }
    bool full() const { return static_cast<size_t>(count_) == buffer_.size(); }
    // Needs at least one hit. The list is sorted, so the last entry is the furthest.
    float worstFraction() const { return buffer_[static_cast<size_t>(count_ - 1)].fraction; }

    // Keeps the list sorted, with one entry per collider, in three steps: settle a duplicate, make
    // room, insert. With room for two and hits at 0.2 and 0.6, a new collider at 0.4 pushes out
    // 0.6, while one at 0.8 is dropped.
    void Add(const RaycastHit2D& hit) {
        for (int i = 0; i < count_; ++i) {
            // A collider made of several fixtures can be hit more than once. Only its nearest hit
            // is kept; a better one first removes the old entry, which also frees a place.
            if (buffer_[static_cast<size_t>(i)].collider == hit.collider) {
                if (!Before(hit, buffer_[static_cast<size_t>(i)])) {
                    return;
                }
                std::move(buffer_.begin() + i + 1, buffer_.begin() + count_, buffer_.begin() + i);
                --count_;
                break;
            }
        }
        if (full()) {
            if (!Before(hit, buffer_[static_cast<size_t>(count_ - 1)])) {
                return;
            }
            // Lowering the count is enough to drop the last entry, since the insertion overwrites
            // it.
            --count_;
        }
        auto end = buffer_.begin() + count_;
        auto at = std::upper_bound(buffer_.begin(), end, hit, Before);
        // Works from the back because the ranges overlap. There is room at `end`, as the count is
        // now below the buffer size.
        std::move_backward(at, end, end + 1);
        *at = hit;
        ++count_;
    }

private:
    // Reads the collider of both hits, so `collider` must be set before a hit reaches Add.
    static bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) {
            return a.fraction < b.fraction;
        }
        return a.collider->creationOrder() < b.collider->creationOrder();
    }

    std::span<RaycastHit2D> buffer_;
    int count_ = 0;
};

// Overlapping colliders in creation order, the earliest kept when the buffer is full.
class ColliderList {
public:
    explicit ColliderList(std::span<Collider2D*> buffer) : buffer_(buffer) {}

    int count() const { return count_; }
    bool Contains(const Collider2D* collider) const {
        return std::find(buffer_.begin(), buffer_.begin() + count_, collider) !=
               buffer_.begin() + count_;
    }
    // Whether a collider could still make the list.
    bool Wants(const Collider2D* collider) const {
        // When the list is full, a collider made later than the last entry cannot get in, which
        // lets the caller skip the distance test. The last entry is read only for a full list, so
        // the buffer must not be empty.
        return !Contains(collider) &&
               (static_cast<size_t>(count_) < buffer_.size() ||
                collider->creationOrder() <
                    buffer_[static_cast<size_t>(count_ - 1)]->creationOrder());
    }
    // Does not check for duplicates or for a later creation order: call it only after Wants has
    // said yes, or a full list would lose its last entry wrongly.
    void Add(Collider2D* collider) {
        if (static_cast<size_t>(count_) == buffer_.size()) {
            --count_;
        }
        auto end = buffer_.begin() + count_;
        auto at = std::upper_bound(buffer_.begin(), end, collider,
                                   [](const Collider2D* a, const Collider2D* b) {
                                       return a->creationOrder() < b->creationOrder();
                                   });
        std::move_backward(at, end, end + 1);
        *at = collider;
        ++count_;
    }

private:
    std::span<Collider2D*> buffer_;
    int count_ = 0;
};

// The range test comes before the shift, which is undefined for a negative layer or one of 32 and
// more.
bool Accepts(const Collider2D& collider, uint32_t layerMask, bool hitTriggers) {
    const int layer = collider.object().layer();
    if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) {
        return false;
    }
    return hitTriggers || !collider.isTrigger();
}

// Where a ray from `origin` along the unit `direction` first enters the circle, as a distance;
// the origin is outside it.
bool RayCircle(Vector2 origin, Vector2 direction, Vector2 center, float radius, float& distance) {
    // Solves |m + t * direction| = radius for the smaller t. From (0, 0) along (1, 0) to a circle
    // of radius 1 at (5, 0), b is -5, c is 24 and the discriminant 1, so the distance is 5 - 1 =
    // 4.
    const Vector2 m = origin - center;
    const float b = Vector2::Dot(m, direction);
    const float c = m.sqrMagnitude() - radius * radius;
    const float discriminant = b * b - c;
    // With the origin outside, a positive b means the ray is heading away from the centre, and a
    // negative discriminant means its line misses the circle.
    if (b > 0.0f || discriminant < 0.0f) {
        return false;
    }
    // Rounding can push the result slightly below zero for an origin right at the edge, so it is
    // clamped.
    distance = std::fmax(-b - std::sqrt(discriminant), 0.0f);
    return true;
}

struct SurfaceHit {
    float distance = 0.0f;
    Vector2 normal;
};

// The first entry of a ray into a convex polygon widened by `radius` (its edges pushed out,
// its corners rounded); the origin is outside it.
bool RayRoundedPolygon(const b2PolygonShape& polygon, const b2Transform& xf, float radius,
                       Vector2 origin, Vector2 direction, SurfaceHit& hit) {
    bool found = false;
    // Starts at infinity so that the first valid entry wins. On a false return the distance is
    // still infinite and must not be used.
    hit.distance = Physics2D::Infinity;
    const int n = polygon.m_count;
    for (int i = 0; i < n; ++i) {
        const Vector2 normal = FromB2(b2Mul(xf.q, polygon.m_normals[i]));
        // The edge is moved outwards along its normal by the radius. Its length stays the same, so
        // gaps remain at the corners for the circles below to fill.
        const Vector2 a = FromB2(b2Mul(xf, polygon.m_vertices[i])) + normal * radius;
        const Vector2 b = FromB2(b2Mul(xf, polygon.m_vertices[(i + 1) % n])) + normal * radius;
        const float approach = Vector2::Dot(normal, direction);
        if (approach >= 0.0f) {
            continue;  // leaving or parallel
        }
        // The distance to the edge's line. With normal (-1, 0), direction (1, 0) and a at x = 3, a
        // ray from x = 1 gets -2 / -1 = 2. The approach is negative here, so there is no division
        // by zero.
        const float distance = Vector2::Dot(normal, a - origin) / approach;
        if (distance < 0.0f || distance >= hit.distance) {
            continue;
        }
        const Vector2 edge = b - a;
        // The projection on the edge is left unscaled, so it runs from 0 at a to the squared edge
        // length at b, and no square root is needed.
        const float along = Vector2::Dot(origin + direction * distance - a, edge);
        if (along < 0.0f || along > edge.sqrMagnitude()) {
            continue;
        }
        hit = {distance, normal};
        found = true;
    }
    // The corner circles lie within the widened shape, so none can report an entry before the true
    // one, and keeping the smallest distance is enough.
    if (radius > 0.0f) {
        for (int i = 0; i < n; ++i) {
            const Vector2 corner = FromB2(b2Mul(xf, polygon.m_vertices[i]));
            float distance = 0.0f;
            if (RayCircle(origin, direction, corner, radius, distance) && distance < hit.distance) {
                // The hit lies at `radius` from the corner, so dividing by it gives a unit normal.
                hit = {distance, (origin + direction * distance - corner) / radius};
                found = true;
            }
        }
    }
    return found;
}

}  // namespace

namespace {

// One candidate fixture against one cast: the start overlap first, then the sweep.
bool CastFixture(const b2Fixture& fixture, const PhysicsWorld::CastShape& cast, RaycastHit2D& hit) {
    const b2Shape& shape = *fixture.GetShape();
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const float shapeRadius = PhysicsWorld::QueryRadius(fixture);

    if (cast.radius == 0.0f && shapeRadius == 0.0f && shape.GetType() == b2Shape::e_polygon) {
        // The common ray against a plain polygon: inside or not is all the start needs.
        if (shape.TestPoint(xf, ToB2(cast.origin))) {
            // The collider is left null for the caller to fill in. A start inside has no entry
            // surface, so the normal points back along the cast.
            hit = {nullptr, cast.origin, -cast.direction, cast.origin, 0.0f, 0.0f};
            return true;
        }
        // Without a length there is no sweep, and the fraction below would divide by zero.
        if (cast.length <= 0.0f) {
            return false;
        }
        SurfaceHit surface;
        if (!RayRoundedPolygon(static_cast<const b2PolygonShape&>(shape), xf, 0.0f, cast.origin,
                               cast.direction, surface) ||
            surface.distance > cast.length) {
            return false;
        }
        // A ray has no width, so its centroid and its contact point are the same.
        const Vector2 point = cast.origin + cast.direction * surface.distance;
        hit = {nullptr,          point,
               surface.normal,   point,
               surface.distance, surface.distance / cast.length};
        return true;
    }
    // Does the cast start touching the shape? Distance from the cast's centre to the shape's core.
    b2DistanceInput input;
    // Both radii are set to zero and useRadii is off, so the distance runs from the cast's centre
    // to the bare shape. The radii are added by hand below, because the normal and point need the
    // distance without them.
    input.proxyA.Set(&shape, 0);
    input.proxyA.m_radius = 0.0f;
    const b2Vec2 origin = ToB2(cast.origin);
    input.proxyB.Set(&origin, 1, 0.0f);
    input.transformA = xf;
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so the count has to be zero on a first call.
    cache.count = 0;
    b2DistanceOutput closest;
    b2Distance(&closest, &cache, &input);
    // With a shape radius of 0.5 and a cast radius of 0.25, a gap of 0.7 counts as touching
    // because it is not above 0.75.
    if (closest.distance <= shapeRadius + cast.radius) {
        hit.fraction = 0.0f;
        hit.distance = 0.0f;
        hit.centroid = cast.origin;
        // Once the centre is practically on or inside the core there is no usable direction to
        // divide out, so the reversed cast direction stands in.
        if (closest.distance > 1e-6f) {
            hit.normal = (cast.origin - FromB2(closest.pointA)) / closest.distance;
            hit.point = FromB2(closest.pointA) + hit.normal * shapeRadius;
        } else {
            hit.normal = -cast.direction;
            hit.point = cast.origin;
        }
        return true;
    }
    if (cast.length <= 0.0f) {
        return false;
    }
    SurfaceHit surface;
    // Sweeping a circle against a shape equals a ray against that shape widened by the circle's
    // radius, so both cases add the two radii. The start test above has established that the
    // origin is outside, as both helpers require.
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        const Vector2 center = FromB2(b2Mul(xf, circle.m_p));
        if (!RayCircle(cast.origin, cast.direction, center, shapeRadius + cast.radius,
                       surface.distance)) {
            return false;
        }
        // The branch below assumes that a shape which is not a circle is a polygon; the cast there
        // is unchecked.
        surface.normal = (cast.origin + cast.direction * surface.distance - center).normalized();
    } else if (!RayRoundedPolygon(static_cast<const b2PolygonShape&>(shape), xf,
                                  shapeRadius + cast.radius, cast.origin, cast.direction,
                                  surface)) {
        return false;
    }
    if (surface.distance > cast.length) {
        return false;
    }
    hit.distance = surface.distance;
    hit.fraction = surface.distance / cast.length;
    hit.normal = surface.normal;
    // The ray gives the swept circle's centre, and stepping back by its radius gives the contact.
    // A cast of radius 0.5 from (0, 0) along x to a circle of radius 1 at (5, 0) travels 3.5, so
    // the centroid is (3.5, 0) and the point (4, 0).
    hit.centroid = cast.origin + cast.direction * surface.distance;
    hit.point = hit.centroid - surface.normal * cast.radius;
    return true;
}

}  // namespace

int PhysicsWorld::Cast(const CastShape& cast, uint32_t layerMask, std::span<RaycastHit2D> results) {
    if (results.empty()) {
        return 0;
    }
    // Must come before the broad phases are read, or moved transforms would be tested at their old
    // places.
    Sync();
    HitList hits(results);
    const bool hitTriggers = queriesHitTriggers;
    // Runs the cheap layer and trigger tests before the exact one, and sets the collider before
    // Add, which compares by it.
    auto consider = [&](const b2Fixture& fixture) {
        Collider2D* collider = ColliderOf(&fixture);
        RaycastHit2D hit;
        if (Accepts(*collider, layerMask, hitTriggers) && CastFixture(fixture, cast, hit)) {
            hit.collider = collider;
            hits.Add(hit);
        }
    };

    const b2Vec2 start = ToB2(cast.origin);
    const b2Vec2 end = ToB2(cast.origin + cast.direction * cast.length);
    // A thin ray can use the broad phase's ray cast. A cast with a radius, or one without length,
    // needs the box query further down.
    if (cast.radius == 0.0f && cast.length > 0.0f) {
        struct RayVisitor {
            const b2BroadPhase* broadPhase;
            decltype(consider)* visit;
            HitList* hits;
            float length;
            float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
                const auto* proxy =
                    static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
                (*visit)(*proxy->fixture);
                // Box2D shortens the ray to the returned fraction, and zero would end the cast.
                // The small additions keep ties within reach and the result above zero: with one
                // entry at 0.25 on a length of 10 the ray is cut at about 0.2500026.
                if (!hits->full()) {
                    return input.maxFraction;
                }
                // Nothing beyond the last kept hit can make the list; ties still can.
                return std::fmin(input.maxFraction, hits->worstFraction() * (1.0f + 1e-5f) +
                                                        1e-6f / std::fmax(length, 1.0f));
            }
        };
        b2RayCastInput input;
        input.p1 = start;
        input.p2 = end;
        // Each broad phase starts from the full ray again, while the hit list carries over, so
        // later ones are cut short as soon as a candidate is visited.
        input.maxFraction = 1.0f;
        for (const b2BroadPhase* broadPhase : broadPhases(layerMask)) {
            RayVisitor visitor{broadPhase, &consider, &hits, cast.length};
            broadPhase->RayCast(&visitor, input);
        }
        // These candidates go through the same test and list as the others, so the order of the
        // two passes does not affect the result.
        VisitKeptOut({b2Min(start, end), b2Max(start, end)}, layerMask, consider);
        return hits.count();
    }
    struct BoxVisitor {
        const b2BroadPhase* broadPhase;
        decltype(consider)* visit;
        bool QueryCallback(int32 proxyId) {
            (*visit)(
                *static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture);
            // Returning true keeps the query going. Boxes arrive in no useful order, so even a
            // full list may still gain a nearer hit.
            return true;
        }
    };
    const b2Vec2 reach(cast.radius, cast.radius);
    b2AABB swept;
    // The box covers the circle over its whole path: radius 1 from (0, 0) to (10, 0) gives (-1,
    // -1) to (11, 1). Without `reach`, shapes beside the path would be missed.
    swept.lowerBound = b2Min(start, end) - reach;
    swept.upperBound = b2Max(start, end) + reach;
    for (const b2BroadPhase* broadPhase : broadPhases(layerMask)) {
        BoxVisitor visitor{broadPhase, &consider};
        broadPhase->Query(&visitor, swept);
    }
    VisitKeptOut(swept, layerMask, consider);
    return hits.count();
}

int PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                          std::span<Collider2D*> results) {
    if (results.empty()) {
        return 0;
    }
    Sync();
    ColliderList found(results);
    const bool hitTriggers = queriesHitTriggers;
    b2DistanceProxy query;
    // The query's proxy is built once and copied for each candidate; `shape` must stay alive
    // meanwhile.
    query.Set(&shape, 0);
    auto consider = [&](const b2Fixture& fixture) {
        Collider2D* collider = ColliderOf(&fixture);
        // Wants comes before the distance test, so a collider already found through another
        // fixture costs no second test.
        if (!Accepts(*collider, layerMask, hitTriggers) || !found.Wants(collider)) {
            return;
        }
        b2DistanceInput input;
        input.proxyA.Set(fixture.GetShape(), 0);
        // Replaces the radius the proxy took from the fixture's shape, so the test uses the query
        // radius instead of the simulation's.
        input.proxyA.m_radius = QueryRadius(fixture);
        input.proxyB = query;
        input.transformA = fixture.GetBody()->GetTransform();
        input.transformB = xf;
        input.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        // With useRadii on, Box2D reports zero for shapes that touch once their radii count. The
        // margin, about 0.0000012, absorbs rounding.
        if (output.distance < 10.0f * b2_epsilon) {
            found.Add(collider);
        }
    };
    struct Visitor {
        const b2BroadPhase* broadPhase;
        decltype(consider)* visit;
        bool QueryCallback(int32 proxyId) {
            (*visit)(
                *static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture);
            // The query goes on even when the buffer is full, because a collider created earlier
            // may still turn up and replace the last entry.
            return true;
        }
    };
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    for (const b2BroadPhase* broadPhase : broadPhases(layerMask)) {
        Visitor visitor{broadPhase, &consider};
        broadPhase->Query(&visitor, box);
    }
    VisitKeptOut(box, layerMask, consider);
    return found.count();
}

}  // namespace stage
