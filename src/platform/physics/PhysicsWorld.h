#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TransformChainCache.h"
#include "platform/physics/TransformPlacement.h"

// The engine side of Box2D, private to the physics library: which body and fixtures stand for
// each collider, keeping them in step with the transforms, the trigger pairs and the queries.
namespace stage {

struct Collider2D::Link {
    bool registered = false;
    uint64_t order = 0;  // registration order: syncs go in it, as Box2D's broad phase must see
    uint64_t collectedIn = 0;  // the sync that last listed it
    b2Body* body = nullptr;    // the body the fixtures hang on
    bool ownsBody = false;     // a static body of its own (no Rigidbody2D)
    Rigidbody2D* attached = nullptr;
    std::vector<b2Fixture*> fixtures;
    TransformChainCache chain;          // up to the attached body's transform, or to the root
    TransformPlacementCache placement;  // of that chain
    Affine2D builtMap;                  // own space to body space, as the fixtures were built
    int layer = 0;
    bool trigger = false;     // as built
    float edgeRadius = 0.0f;  // rounding of polygon pieces, for queries
    bool needsAttach = true;  // look for the nearest body again
    bool needsBuild = true;   // rebuild the fixtures
    bool dirtyListed = false;
    bool moved = false;  // listed in the world's moved colliders since the last step
    bool problemLogged = false;
    bool usable = true;  // the authored shape is usable
    // On a kept-out body: its fixtures' boxes, made with the body's (KeptOutBoxOf).
    std::vector<b2AABB> keptOutBoxes;
    // Collider2D::bounds as last made, while the shape and its transforms are unchanged.
    bool boundsKnown = false;
    Rect bounds;
    TransformChainCache boundsChain;
};

struct Rigidbody2D::Link {
    b2Body* body = nullptr;
    uint64_t order = 0;  // registration order
    uint64_t collectedIn = 0;
    TransformChainCache chain;          // the body's transform up to the root
    TransformPlacementCache placement;  // of that chain
    Affine2D shape;                     // scale (and shear) of the transform, which the shapes take
    bool shapeSeen = false;             // `shape` compared with the placement's turning
    std::vector<Collider2D*> colliders;
    std::optional<Vector2> targetPosition;  // MovePosition
    std::optional<float> targetAngle;       // MoveRotation, radians
    bool moving = false;
    b2Vec2 savedVelocity;
    float savedAngularVelocity = 0.0f;
    b2Vec2 writtenPosition;  // the pose last written to the transform
    float writtenAngle = 0.0f;
    bool keptOut = false;  // out of Box2D's broad phase (PhysicsWorld::KeepOutIdleBodies)
    // While kept out: the box around all its fixtures, made again when first asked for after
    // the body moved or its fixtures changed.
    mutable b2AABB keptOutBox;
    mutable bool keptOutBoxStale = true;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void ApplySettings(const nlohmann::json& section);
    bool Collides(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    uint32_t CollisionMask(int layer) const;
    b2Vec2 gravity() const { return world_.GetGravity(); }
    void SetGravity(b2Vec2 gravity) { world_.SetGravity(gravity); }
    bool queriesHitTriggers = true;

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void ShapeChanged(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void BodySettingsChanged(Rigidbody2D& body);
    void UpdateMass(Rigidbody2D& body);
    void Register(BuoyancyEffector2D& effector);
    void Unregister(BuoyancyEffector2D& effector);
    void MoveRequested(Rigidbody2D& body);

    void Sync();
    bool Simulate(float deltaTime);
    uint64_t LayersVersion(uint32_t layerMask);

    struct CastShape {
        Vector2 origin;
        Vector2 direction;  // unit, or zero
        float length = 0.0f;
        float radius = 0.0f;  // 0 for a ray
    };
    int Cast(const CastShape& cast, uint32_t layerMask, std::span<RaycastHit2D> results);
    // Overlap of a query shape, given as a Box2D shape placed by `xf`.
    int Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t layerMask,
                std::span<Collider2D*> results);

    static Collider2D* ColliderOf(const b2Fixture* fixture) {
        // Box2D 2.4 offers the user data only through a non-const accessor.
        return reinterpret_cast<Collider2D*>(
            const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }
    static float QueryRadius(const b2Fixture& fixture);
    // The fixture's box as its broad-phase entry has it, or at its body's pose for a body kept
    // out of the broad phase.
    static b2AABB BoxOf(const b2Fixture& fixture) {
        const b2Body& body = *fixture.GetBody();
        if (body.IsEnabled()) {
            return fixture.GetAABB(0);
        }
        b2AABB box;
        fixture.GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
        return box;
    }

private:
    PhysicsWorld();

    struct Pair {
        Collider2D* a = nullptr;  // the one made first
        Collider2D* b = nullptr;
        bool operator<(const Pair& o) const;
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Event {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
    };

    // What a transform places directly: the body and colliders on its object.
    struct Placed {
        Rigidbody2D* body = nullptr;
        std::vector<Collider2D*> colliders;
    };
    void Place(const Transform& transform, Rigidbody2D* body, Collider2D* collider);
    void Unplace(const Transform& transform, const Rigidbody2D* body, const Collider2D* collider);
    void CollectBelow(const Transform& moved);

    void MarkDirty(Collider2D& collider);
    void MarkMoved(Collider2D& collider);
    void CountLayerChange(int layer);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider, bool transformsMoved);
    void Attach(Collider2D& collider, Rigidbody2D* body);
    void BuildFixtures(Collider2D& collider, const Affine2D& toBody);
    void Detach(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    void WakeTouching(b2Body& body);
    void RefreshLayers();
    void StartMoves(float deltaTime);
    void FinishMoves();
    void ApplyBuoyancy(float deltaTime);
    void WriteBack();
    void KeepOutIdleBodies();
    b2World& WorldForOwnBody(int layer);
    void ShelveStillShapes();
    void MoveOwnBody(Collider2D& collider, b2World& to);
    bool CanBeKeptOut(const Rigidbody2D& body) const;
    static bool Moves(const Rigidbody2D& body);  // given a velocity or a move
    void SetKeptOut(Rigidbody2D& body, bool out);
    static const b2AABB& KeptOutBoxOf(const Rigidbody2D::Link& link);
    // Meets nothing, and becomes the other box when combined with one.
    static b2AABB EmptyBox() {
        return {b2Vec2(b2_maxFloat, b2_maxFloat), b2Vec2(-b2_maxFloat, -b2_maxFloat)};
    }
    void KeptOutBoxChanged(Rigidbody2D::Link& link);
    // The box around all kept-out bodies: most searches are nowhere near the riders.
    const b2AABB& KeptOutAround() const;
    // Calls `visit` with each fixture of a body kept out of the broad phase whose box meets `box`
    // and whose object's layer is in `layerMask`.
    template <typename Visit>
    void VisitKeptOut(const b2AABB& box, uint32_t layerMask, Visit&& visit) const;

    // Trigger pairs (TriggerPairs.cpp).
    static bool CanPair(const Collider2D& a, const Collider2D& b);
    static bool Touching(const Collider2D& a, const Collider2D& b);
    void UpdateTriggerPairs();
    void FindNewPairs(Collider2D& collider);
    void FindPartnersOfTrigger(Collider2D& collider);
    void FindTriggersMet(Collider2D& collider);
    static Pair PairOf(Collider2D& a, Collider2D& b);  // in creation order
    void ListTriggerBoxes();
    void DropPairs(const Collider2D& collider);
    void Deliver();

    b2World world_;
    // Never stepped, one per layer: the bodies of colliders without a Rigidbody2D that no dynamic
    // body can meet, which queries and trigger pairs search as well
    // (PhysicsWorld::ShelveStillShapes). A query searches only the shelves of its layers.
    std::array<std::unique_ptr<b2World>, 32> shelves_;
    uint32_t shelvedLayers_ = 0;  // the layers that have a shelf
    uint32_t shelvesMoved_ = 0;   // shelves whose broad phases list new or moved shapes
    void NoteShelfMoves(const b2Body& body);
    // The broad phases a query on `layerMask` searches: the stepped world's and its shelves.
    struct BroadPhases {
        std::array<const b2BroadPhase*, 33> items{};
        size_t count = 0;
        const b2BroadPhase* const* begin() const { return items.data(); }
        const b2BroadPhase* const* end() const { return items.data() + count; }
    };
    BroadPhases broadPhases(uint32_t layerMask) const;
    class ContactFilter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    } contactFilter_;
    std::array<uint32_t, 32> collisionMasks_{};
    int velocityIterations_ = 8;
    int positionIterations_ = 3;

    std::vector<Collider2D*> colliders_;  // registered
    std::vector<Rigidbody2D*> bodies_;
    std::vector<BuoyancyEffector2D*> effectors_;
    std::vector<Collider2D*> dirty_;
    std::vector<Collider2D*> moved_;
    std::vector<Rigidbody2D*> movers_;
    std::vector<Rigidbody2D*> keptOut_;  // kinematic bodies out of Box2D's broad phase
    mutable b2AABB keptOutAround_;
    mutable bool keptOutAroundStale_ = true;
    bool keepOutStale_ = true;                 // bodies, types or layers changed
    uint32_t dynamicLayers_ = 0;               // the layers of colliders on dynamic bodies
    std::array<uint64_t, 32> layerChanges_{};  // colliders come, gone or moved, by built layer
    uint64_t unsettledLayers_ = 0;  // answers of LayersVersion while a layer set is not seen yet
    uint32_t shelvedFor_ = 0;       // dynamicLayers_ when the shelf was last sorted
    bool shelfStale_ = true;        // layers or the collision matrix changed since
    std::vector<Collider2D*> triggers_;  // registered colliders built as triggers
    uint64_t syncedVersion_ = ~0ull;     // the global transform version at the last sync
    std::unordered_map<const Transform*, Placed> placed_;
    uint64_t registrations_ = 0;
    uint64_t syncs_ = 0;
    std::vector<Transform*> movedTransforms_;  // scratch of Sync
    std::vector<Rigidbody2D*> movedBodies_;
    std::vector<Collider2D*> movedColliders_;
    uint64_t layerChangesSeen_ = ~0ull;
    bool simulating_ = false;

    std::vector<ShapePiece> pieces_;  // scratch of BuildFixtures
    std::vector<Pair> pairs_;         // touching now, sorted
    std::vector<Pair> keptPairs_;
    std::vector<Pair> newPairs_;
    std::vector<b2AABB> boxes_;  // scratch of FindNewPairs
    // The triggers' search boxes in this step (ListTriggerBoxes), each trigger's in a row.
    struct TriggerFixtureBox {
        b2AABB fat;
        const b2Fixture* fixture = nullptr;
    };
    struct TriggerBoxes {
        Collider2D* trigger = nullptr;
        b2AABB around;  // all of its fixtures' boxes
        size_t first = 0;
        size_t last = 0;
    };
    std::vector<TriggerFixtureBox> triggerFixtureBoxes_;
    std::vector<TriggerBoxes> triggerBoxes_;
    bool triggerBoxesListed_ = false;
    std::vector<Event> exits_;
    std::vector<Event> enters_;
};

template <typename Visit>
void PhysicsWorld::VisitKeptOut(const b2AABB& box, uint32_t layerMask, Visit&& visit) const {
    if (!b2TestOverlap(KeptOutAround(), box)) {
        return;
    }
    for (const Rigidbody2D* body : keptOut_) {
        if (!b2TestOverlap(KeptOutBoxOf(*body->link_), box)) {
            continue;
        }
        for (const Collider2D* collider : body->link_->colliders) {
            const int layer = collider->object().layer();
            if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) {
                continue;
            }
            for (const b2Fixture* fixture : collider->link_->fixtures) {
                if (b2TestOverlap(BoxOf(*fixture), box)) {
                    visit(*fixture);
                }
            }
        }
    }
}

}  // namespace stage
