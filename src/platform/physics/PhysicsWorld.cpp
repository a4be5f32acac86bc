#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/TransformPlacement.h"

namespace stage {
namespace {

constexpr float Friction = 0.4f;
// Box2D merges corners closer than half its linear slop and needs a positive area; it asserts
// (ending the program) on pieces that break either, so those are never handed to it.
constexpr float WeldDistance = 0.5f * b2_linearSlop;
constexpr float MinPieceArea = 1e-5f;
constexpr float MinCircleRadius = 1e-5f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

std::string Describe(const Component& component) {
    return ComponentRegistry::NameOf(component) + " on '" + component.object().name() + "'";
}

bool AnglesDiffer(float a, float b) {
    return std::fabs(std::remainder(a - b, 2.0f * Mathf::PI)) > 1e-6f;
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool ToBox2DPolygon(const ShapePiece& piece, b2PolygonShape& out) {
    b2Vec2 kept[ShapePiece::MaxCorners];
    int count = 0;
    for (int i = 0; i < piece.cornerCount; ++i) {
        const b2Vec2 corner = ToB2(piece.corners[static_cast<size_t>(i)]);
        if (!corner.IsValid()) {
            return false;
        }
        bool distinct = true;
        for (int j = 0; j < count && distinct; ++j) {
            distinct = b2DistanceSquared(corner, kept[j]) >= WeldDistance * WeldDistance;
        }
        if (distinct) {
            kept[count++] = corner;
        }
    }
    if (count < 3) {
        return false;
    }
    double twiceArea = 0.0;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = kept[i];
        const b2Vec2 b = kept[(i + 1) % count];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (std::fabs(twiceArea) * 0.5 < MinPieceArea) {
        return false;
    }
    out.Set(kept, count);
    // The contact skin sits on top of the authored rounding, which queries see alone.
    out.m_radius = b2_polygonRadius + piece.radius;
    return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components still alive at exit unregister from it in their destructors.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactFilter(&contactFilter_);
    collisionMasks_.fill(~0u);
}

float PhysicsWorld::QueryRadius(const b2Fixture& fixture) {
    const b2Shape& shape = *fixture.GetShape();
    return shape.GetType() == b2Shape::e_polygon
               ? std::fmax(shape.m_radius - b2_polygonRadius, 0.0f)
               : shape.m_radius;
}

// Settings ----------------------------------------------------------------------------------

void PhysicsWorld::ApplySettings(const nlohmann::json& section) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& physics = section.is_object() ? section : none;
    b2Vec2 gravity(0.0f, -9.81f);
    if (const auto it = physics.find("gravity"); it != physics.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            gravity.Set((*it)[0].get<float>(), (*it)[1].get<float>());
        } else {
            Log::Error("Physics settings: \"gravity\" must be [x, y]; using (0, -9.81)");
        }
    }
    world_.SetGravity(gravity);
    queriesHitTriggers = physics.value("queriesHitTriggers", true);
    velocityIterations_ = std::max(1, physics.value("velocityIterations", 8));
    positionIterations_ = std::max(1, physics.value("positionIterations", 3));

    collisionMasks_.fill(~0u);
    const auto matrix = physics.find("collisionMatrix");
    const nlohmann::json* ignore = nullptr;
    if (matrix != physics.end() && matrix->is_object()) {
        if (const auto it = matrix->find("ignore"); it != matrix->end()) {
            ignore = &*it;
        }
    }
    if (ignore != nullptr && ignore->is_array()) {
        auto layersNamed = [](const nlohmann::json& name, std::vector<int>& out) {
            out.clear();
            if (name.is_string() && name.get<std::string>() == "*") {
                for (int layer = 0; layer < 32; ++layer) {
                    out.push_back(layer);
                }
                return true;
            }
            const int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
            if (layer >= 0 && layer < 32) {
                out.push_back(layer);
            }
            return !out.empty();
        };
        std::vector<int> first;
        std::vector<int> second;
        for (const auto& entry : *ignore) {
            if (!entry.is_array() || entry.size() != 2 || !layersNamed(entry[0], first) ||
                !layersNamed(entry[1], second)) {
                Log::Error("Physics settings: collisionMatrix.ignore entry " + entry.dump() +
                           " is not a pair of known layer names; skipped");
                continue;
            }
            for (int a : first) {
                for (int b : second) {
                    collisionMasks_[static_cast<size_t>(a)] &= ~(1u << b);
                    collisionMasks_[static_cast<size_t>(b)] &= ~(1u << a);
                }
            }
        }
    } else if (ignore != nullptr) {
        Log::Error("Physics settings: collisionMatrix.ignore must be a list of layer pairs");
    }
    keepOutStale_ = true;
    shelfStale_ = true;
    for (Collider2D* collider : colliders_) {
        for (b2Fixture* fixture : collider->link_->fixtures) {
            fixture->Refilter();
        }
        MarkMoved(*collider);
    }
}

bool PhysicsWorld::Collides(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return false;
    }
    return (collisionMasks_[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? collisionMasks_[static_cast<size_t>(layer)] : 0u;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Log::Warning("Physics2D.IgnoreLayerCollision: layers run from 0 to 31");
        return;
    }
    auto set = [ignore](uint32_t& mask, int layer) {
        mask = ignore ? mask & ~(1u << layer) : mask | (1u << layer);
    };
    set(collisionMasks_[static_cast<size_t>(layerA)], layerB);
    set(collisionMasks_[static_cast<size_t>(layerB)], layerA);
    keepOutStale_ = true;
    shelfStale_ = true;
    for (Collider2D* collider : colliders_) {
        for (b2Fixture* fixture : collider->link_->fixtures) {
            fixture->Refilter();
        }
        MarkMoved(*collider);
    }
}

bool PhysicsWorld::ContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers never push; their pairs are tracked apart (TriggerPairs.cpp).
    if (a->IsSensor() || b->IsSensor()) {
        return false;
    }
    return Get().Collides(ColliderOf(a)->link_->layer, ColliderOf(b)->link_->layer);
}

// Registration ------------------------------------------------------------------------------

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    if (!link.dirtyListed) {
        link.dirtyListed = true;
        dirty_.push_back(&collider);
    }
}

void PhysicsWorld::MarkMoved(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    CountLayerChange(link.layer);
    if (!link.moved) {
        link.moved = true;
        moved_.push_back(&collider);
    }
}

void PhysicsWorld::Place(const Transform& transform, Rigidbody2D* body, Collider2D* collider) {
    Placed& placed = placed_[&transform];
    if (body != nullptr) {
        placed.body = body;
    }
    if (collider != nullptr) {
        placed.colliders.push_back(collider);
    }
}

void PhysicsWorld::Unplace(const Transform& transform, const Rigidbody2D* body,
                           const Collider2D* collider) {
    const auto it = placed_.find(&transform);
    if (it == placed_.end()) {
        return;
    }
    if (body != nullptr && it->second.body == body) {
        it->second.body = nullptr;
    }
    if (collider != nullptr) {
        std::erase(it->second.colliders, collider);
    }
    if (it->second.body == nullptr && it->second.colliders.empty()) {
        placed_.erase(it);
    }
}

void PhysicsWorld::Register(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    if (link.registered) {
        return;
    }
    link.registered = true;
    link.order = ++registrations_;
    Place(collider.transform(), nullptr, &collider);
    link.needsAttach = true;
    link.needsBuild = true;
    link.layer = collider.object().layer();
    colliders_.push_back(&collider);
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    if (!link.registered) {
        return;
    }
    CountLayerChange(link.layer);
    DropPairs(collider);
    Detach(collider);
    if (link.trigger) {
        std::erase(triggers_, &collider);
        link.trigger = false;
    }
    link.registered = false;
    Unplace(collider.transform(), nullptr, &collider);
    std::erase(colliders_, &collider);
    if (link.dirtyListed) {
        std::erase(dirty_, &collider);
        link.dirtyListed = false;
    }
    if (link.moved) {
        std::erase(moved_, &collider);
        link.moved = false;
    }
}

void PhysicsWorld::ShapeChanged(Collider2D& collider) {
    if (collider.link_->registered) {
        collider.link_->needsBuild = true;
        MarkDirty(collider);
    }
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    Rigidbody2D::Link& link = *body.link_;
    if (link.body != nullptr) {
        return;
    }
    TransformPlacement placement = TransformPlacement::Of(body.transform());
    if (!placement.IsFinite()) {
        Log::Error(Describe(body) + " has a position that is not a finite number; it starts at 0");
        placement = {};
    }
    if (!(body.mass_ >= 0.0001f) || !std::isfinite(body.mass_)) {
        Log::Warning(Describe(body) + ": mass must be at least 0.0001; using 1");
        body.mass_ = 1.0f;
    }
    b2BodyDef def;
    def.type = ToB2(body.bodyType_);
    def.position = ToB2(placement.position());
    def.angle = placement.angle;
    def.linearVelocity = ToB2(body.velocity_);
    def.angularVelocity = body.angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = std::fmax(body.drag_, 0.0f);
    def.angularDamping = std::fmax(body.angularDrag_, 0.0f);
    def.gravityScale = body.gravityScale_;
    def.fixedRotation = body.freezeRotation_;
    link.body = world_.CreateBody(&def);
    link.order = ++registrations_;
    Place(body.transform(), &body, nullptr);
    link.chain.Capture(body.transform(), nullptr);
    link.shape = placement.Shape();
    link.writtenPosition = def.position;
    link.writtenAngle = def.angle;
    bodies_.push_back(&body);
    keepOutStale_ = true;
    UpdateMass(body);
    // Colliders below it now hang on it, unless a nearer body holds them.
    for (Collider2D* collider : body.object().GetComponentsInChildren<Collider2D>(true)) {
        if (collider->link_->registered) {
            collider->link_->needsAttach = true;
            MarkDirty(*collider);
        }
    }
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    Rigidbody2D::Link& link = *body.link_;
    if (link.body == nullptr) {
        return;
    }
    body.velocity_ = {link.body->GetLinearVelocity().x, link.body->GetLinearVelocity().y};
    body.angularVelocity_ = link.body->GetAngularVelocity() * Mathf::Rad2Deg;
    for (Collider2D* collider : std::exchange(link.colliders, {})) {
        DestroyFixtures(*collider);
        Collider2D::Link& held = *collider->link_;
        held.body = nullptr;
        held.attached = nullptr;
        held.needsAttach = true;
        held.needsBuild = true;
        held.chain.Forget();
        MarkDirty(*collider);
    }
    world_.DestroyBody(link.body);
    link.body = nullptr;
    Unplace(body.transform(), &body, nullptr);
    link.targetPosition.reset();
    link.targetAngle.reset();
    link.moving = false;
    std::erase(bodies_, &body);
    std::erase(movers_, &body);
    if (link.keptOut) {
        link.keptOut = false;
        std::erase(keptOut_, &body);
        keptOutAroundStale_ = true;
    }
    keepOutStale_ = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& body) {
    Rigidbody2D::Link& link = *body.link_;
    if (link.body == nullptr) {
        return;
    }
    b2Body& b = *link.body;
    if (b.GetType() != ToB2(body.bodyType_)) {
        b.SetType(ToB2(body.bodyType_));
        keepOutStale_ = true;
        // Whether its trigger pairs count depends on the type.
        for (Collider2D* collider : link.colliders) {
            MarkMoved(*collider);
        }
    }
    b.SetGravityScale(body.gravityScale_);
    b.SetLinearDamping(std::fmax(body.drag_, 0.0f));
    b.SetAngularDamping(std::fmax(body.angularDrag_, 0.0f));
    if (b.IsFixedRotation() != body.freezeRotation_) {
        b.SetFixedRotation(body.freezeRotation_);
    }
    UpdateMass(body);
}

// The body's mass is the authored one, spread over its shapes as their areas say.
void PhysicsWorld::UpdateMass(Rigidbody2D& body) {
    b2Body* b = body.link_->body;
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;
    }
    b->ResetMassData();
    b2MassData measured;
    b->GetMassData(&measured);
    b2MassData wanted{body.mass_, measured.center, 0.0f};
    if (measured.mass > 0.0f) {
        const float scale = body.mass_ / measured.mass;
        const float offset = b2Dot(measured.center, measured.center);
        const float aboutCenter = (measured.I - measured.mass * offset) * scale;
        // Box2D asserts on an inertia that rounding leaves at zero; such a body does not turn.
        if (aboutCenter > 1e-5f * body.mass_ * offset + 1e-9f) {
            wanted.I = aboutCenter + body.mass_ * offset;
        }
    }
    b->SetMassData(&wanted);
}

void PhysicsWorld::Register(BuoyancyEffector2D& effector) {
    if (std::find(effectors_.begin(), effectors_.end(), &effector) == effectors_.end()) {
        effectors_.push_back(&effector);
    }
}

void PhysicsWorld::Unregister(BuoyancyEffector2D& effector) {
    std::erase(effectors_, &effector);
}

void PhysicsWorld::MoveRequested(Rigidbody2D& body) {
    if (body.link_->body != nullptr &&
        std::find(movers_.begin(), movers_.end(), &body) == movers_.end()) {
        movers_.push_back(&body);
    }
}

// Keeping Box2D in step with the transforms --------------------------------------------------

void PhysicsWorld::Sync() {
    // Every chain placing a body or collider is watched once captured, so only what lies below a
    // changed watched transform can have moved; the ones not captured yet wait in the dirty list.
    // Which list goes in which order is as a walk over everything after any transform change
    // would have it: Box2D's broad phase (and so the order of its contacts) follows the order of
    // the moves and the fixtures made.
    const uint64_t version = Transform::GlobalVersion();
    const bool transformsMoved = version != syncedVersion_;
    if (dirty_.empty() && !Transform::AnyWatchedChanged()) {
        syncedVersion_ = version;
        return;
    }
    if (transformsMoved) {
        ++syncs_;
        movedBodies_.clear();
        movedColliders_.clear();
        Transform::TakeWatchedChanges(movedTransforms_);
        for (const Transform* moved : movedTransforms_) {
            CollectBelow(*moved);
        }
        auto byOrder = [](const auto* a, const auto* b) {
            return a->link_->order < b->link_->order;
        };
        std::sort(movedBodies_.begin(), movedBodies_.end(), byOrder);
        // Bodies first: the shapes of their colliders take the bodies' scale.
        for (Rigidbody2D* body : movedBodies_) {
            SyncBody(*body);
        }
        for (Collider2D* collider : dirty_) {
            if (collider->link_->collectedIn != syncs_) {
                collider->link_->collectedIn = syncs_;
                movedColliders_.push_back(collider);
            }
        }
        std::sort(movedColliders_.begin(), movedColliders_.end(), byOrder);
        for (Collider2D* collider : movedColliders_) {
            SyncCollider(*collider, true);
        }
    } else {
        for (Collider2D* collider : dirty_) {
            SyncCollider(*collider, false);
        }
    }
    for (Collider2D* collider : dirty_) {
        collider->link_->dirtyListed = false;
    }
    dirty_.clear();
    syncedVersion_ = version;
}

void PhysicsWorld::CountLayerChange(int layer) {
    if (layer >= 0 && layer < 32) {
        ++layerChanges_[static_cast<size_t>(layer)];
    }
}

uint64_t PhysicsWorld::LayersVersion(uint32_t layerMask) {
    Sync();
    if (layerChangesSeen_ != Object::LayerChanges()) {
        // A layer was set since the last step: which colliders it moved is not known yet.
        return ++unsettledLayers_ | (1ull << 63);
    }
    uint64_t version = 0;
    for (uint32_t layers = layerMask; layers != 0; layers &= layers - 1) {
        version += layerChanges_[static_cast<size_t>(std::countr_zero(layers))];
    }
    return version * 2 + (queriesHitTriggers ? 1 : 0);
}

// The bodies and colliders placed by `moved` or anything below it.
void PhysicsWorld::CollectBelow(const Transform& moved) {
    if (const auto it = placed_.find(&moved); it != placed_.end()) {
        if (Rigidbody2D* body = it->second.body;
            body != nullptr && body->link_->collectedIn != syncs_) {
            body->link_->collectedIn = syncs_;
            movedBodies_.push_back(body);
        }
        for (Collider2D* collider : it->second.colliders) {
            if (collider->link_->collectedIn != syncs_) {
                collider->link_->collectedIn = syncs_;
                movedColliders_.push_back(collider);
            }
        }
    }
    // Every transform on the chain of a body or collider placed so far is watched, so nothing
    // below an unwatched one is.
    for (const Transform* child : moved.children()) {
        if (child->watched()) {
            CollectBelow(*child);
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody2D& body) {
    Rigidbody2D::Link& link = *body.link_;
    if (link.chain.Compare(body.transform(), nullptr) == TransformChainCache::Change::None) {
        return;
    }
    link.chain.Capture(body.transform(), nullptr);
    const TransformPlacement placement = link.placement.Of(body.transform());
    if (!placement.IsFinite()) {
        link.shapeSeen = false;
        return;  // left where it was: Box2D cannot hold such a pose
    }
    b2Body& b = *link.body;
    const b2Vec2 position = ToB2(placement.position());
    if (position != b.GetPosition() || AnglesDiffer(placement.angle, b.GetAngle())) {
        b.SetTransform(position, placement.angle);
        KeptOutBoxChanged(link);
        if (b.GetType() != b2_staticBody) {
            b.SetAwake(true);
        }
        WakeTouching(b);
        link.writtenPosition = position;
        link.writtenAngle = placement.angle;
        for (Collider2D* collider : link.colliders) {
            MarkMoved(*collider);
        }
    }
    // Turned and scaled as at the last look, the shape is the one already compared.
    if (link.shapeSeen && link.placement.keptTurning()) {
        return;
    }
    link.shapeSeen = true;
    const Affine2D shape = placement.Shape();
    if (!shape.NearlyEquals(link.shape)) {
        link.shape = shape;
        for (Collider2D* collider : link.colliders) {
            collider->link_->needsBuild = true;
            MarkDirty(*collider);
        }
    }
}

namespace {

// The nearest enabled body on the collider's object or its parents.
Rigidbody2D* NearestBody(const Collider2D& collider) {
    for (const Object* o = &collider.object(); o != nullptr; o = o->parentObject()) {
        if (Rigidbody2D* body = o->GetComponent<Rigidbody2D>(); body != nullptr) {
            if (body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

}  // namespace

void PhysicsWorld::SyncCollider(Collider2D& collider, bool transformsMoved) {
    Collider2D::Link& link = *collider.link_;
    if (link.needsAttach) {
        link.needsAttach = false;
        Attach(collider, NearestBody(collider));
    }
    const Transform* stop = link.attached != nullptr ? &link.attached->transform() : nullptr;
    if (!transformsMoved && !link.needsBuild) {
        return;
    }
    const TransformChainCache::Change change = link.chain.Compare(collider.transform(), stop);
    if (change == TransformChainCache::Change::Reparented) {
        Rigidbody2D* nearest = NearestBody(collider);
        if (nearest != link.attached) {
            Attach(collider, nearest);
            stop = nearest != nullptr ? &nearest->transform() : nullptr;
        }
    } else if (change == TransformChainCache::Change::None && !link.needsBuild) {
        return;
    }
    link.chain.Capture(collider.transform(), stop);

    const TransformPlacement placement = link.placement.Of(collider.transform(), stop);
    if (!placement.IsFinite()) {
        DestroyFixtures(collider);
        link.needsBuild = true;
        return;
    }
    Affine2D toBody;
    if (link.attached != nullptr) {
        toBody = link.attached->link_->shape * placement.map;
    } else {
        const b2Vec2 position = ToB2(placement.position());
        if (link.body == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = position;
            def.angle = placement.angle;
            link.body = WorldForOwnBody(collider.object().layer()).CreateBody(&def);
            link.ownsBody = true;
            link.needsBuild = true;
        } else if (position != link.body->GetPosition() ||
                   AnglesDiffer(placement.angle, link.body->GetAngle())) {
            link.body->SetTransform(position, placement.angle);
            NoteShelfMoves(*link.body);
            WakeTouching(*link.body);
            MarkMoved(collider);
        }
        // Turned and scaled as at the last look, the shape is the one already compared.
        if (!link.needsBuild && link.placement.keptTurning()) {
            return;
        }
        toBody = placement.Shape();
    }
    if (link.needsBuild || !toBody.NearlyEquals(link.builtMap)) {
        BuildFixtures(collider, toBody);
    }
}

void PhysicsWorld::Attach(Collider2D& collider, Rigidbody2D* body) {
    Collider2D::Link& link = *collider.link_;
    if (link.attached == body) {
        return;
    }
    Detach(collider);
    link.attached = body;
    keepOutStale_ = true;
    if (body != nullptr) {
        body->link_->colliders.push_back(&collider);
        link.body = body->link_->body;
    }
    link.needsBuild = true;
    MarkMoved(collider);
}

// Takes a collider off its body: its fixtures, its place among an attached body's colliders
// (whose mass then follows) and the body of its own, if it had one.
void PhysicsWorld::Detach(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    DestroyFixtures(collider);
    if (Rigidbody2D* body = link.attached; body != nullptr) {
        std::erase(body->link_->colliders, &collider);
        UpdateMass(*body);
        keepOutStale_ = true;
    }
    if (link.ownsBody) {
        link.body->GetWorld()->DestroyBody(link.body);
    }
    link.body = nullptr;
    link.ownsBody = false;
    link.attached = nullptr;
    link.chain.Forget();
}

void PhysicsWorld::DestroyFixtures(Collider2D& collider) {
    Collider2D::Link& link = *collider.link_;
    if (link.attached != nullptr) {
        KeptOutBoxChanged(*link.attached->link_);
    }
    for (b2Fixture* fixture : link.fixtures) {
        link.body->DestroyFixture(fixture);
    }
    link.fixtures.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D& collider, const Affine2D& toBody) {
    Collider2D::Link& link = *collider.link_;
    DestroyFixtures(collider);
    link.builtMap = toBody;
    link.needsBuild = false;
    if (link.layer != collider.object().layer()) {
        link.layer = collider.object().layer();
        keepOutStale_ = true;  // which bodies can stay out follows the layers
    }
    if (link.trigger != collider.isTrigger_) {
        link.trigger = collider.isTrigger_;
        if (link.trigger) {
            triggers_.push_back(&collider);
        } else {
            std::erase(triggers_, &collider);
        }
    }
    MarkMoved(collider);

    const std::string problem = collider.AuthoringProblem();
    if (!problem.empty()) {
        if (!link.problemLogged) {
            Log::Error(Describe(collider) + ": " + problem + "; it is left out of physics");
            link.problemLogged = true;
        }
        return;
    }
    pieces_.clear();
    collider.BuildPieces(toBody, pieces_);
    for (const ShapePiece& piece : pieces_) {
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (piece.kind == ShapePiece::Kind::Circle) {
            if (!(piece.radius >= MinCircleRadius) || !std::isfinite(piece.radius) ||
                !ToB2(piece.center).IsValid()) {
                continue;  // scaled to nothing
            }
            circle.m_p = ToB2(piece.center);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            if (!ToBox2DPolygon(piece, polygon)) {
                continue;  // scaled to nothing, or a sliver too thin to hold
            }
            def.shape = &polygon;
        }
        def.density = 1.0f;
        def.friction = Friction;
        def.isSensor = link.trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        link.fixtures.push_back(link.body->CreateFixture(&def));
    }
    NoteShelfMoves(*link.body);
    if (link.attached != nullptr) {
        KeptOutBoxChanged(*link.attached->link_);
        UpdateMass(*link.attached);
    }
}

void PhysicsWorld::WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

void PhysicsWorld::RefreshLayers() {
    if (layerChangesSeen_ == Object::LayerChanges()) {
        return;  // no layer was set since the last look
    }
    layerChangesSeen_ = Object::LayerChanges();
    for (Collider2D* collider : colliders_) {
        Collider2D::Link& link = *collider->link_;
        const int layer = collider->object().layer();
        if (layer != link.layer) {
            CountLayerChange(link.layer);
            link.layer = layer;
            keepOutStale_ = true;
            shelfStale_ = true;
            for (b2Fixture* fixture : link.fixtures) {
                fixture->Refilter();
            }
            MarkMoved(*collider);
        }
    }
}

// The step ---------------------------------------------------------------------------------

bool PhysicsWorld::Simulate(float deltaTime) {
    if (simulating_) {
        Log::Error("Physics2D.Simulate was called from inside a trigger notification; ignored");
        return false;
    }
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return false;
    }
    simulating_ = true;
    Sync();
    RefreshLayers();
    StartMoves(deltaTime);
    KeepOutIdleBodies();
    ShelveStillShapes();
    ApplyBuoyancy(deltaTime);
    world_.Step(deltaTime, velocityIterations_, positionIterations_);
    // Takes in the shelves' new and moved shapes (their broad phases list them until then); they
    // make no contacts, as they hold static bodies only, and with no time to step walk no bodies.
    for (uint32_t layers = shelvesMoved_; layers != 0; layers &= layers - 1) {
        shelves_[static_cast<size_t>(std::countr_zero(layers))]->Step(0.0f, 1, 1);
    }
    shelvesMoved_ = 0;
    FinishMoves();
    WriteBack();
    UpdateTriggerPairs();
    Deliver();
    simulating_ = false;
    return true;
}

// MovePosition and MoveRotation give the body the velocity that reaches the target in this
// step, so that a kinematic body sweeps (and pushes) rather than jumps; the old velocity comes
// back afterwards. Kinematic bodies then sit exactly on the target.
void PhysicsWorld::StartMoves(float deltaTime) {
    for (Rigidbody2D* mover : movers_) {
        Rigidbody2D::Link& link = *mover->link_;
        b2Body& b = *link.body;
        if (b.GetType() == b2_staticBody) {
            const b2Vec2 position =
                link.targetPosition ? ToB2(*link.targetPosition) : b.GetPosition();
            b.SetTransform(position, link.targetAngle.value_or(b.GetAngle()));
            WakeTouching(b);
            for (Collider2D* collider : link.colliders) {
                MarkMoved(*collider);
            }
            continue;
        }
        link.savedVelocity = b.GetLinearVelocity();
        link.savedAngularVelocity = b.GetAngularVelocity();
        if (link.targetPosition) {
            b.SetLinearVelocity((1.0f / deltaTime) *
                                (ToB2(*link.targetPosition) - b.GetPosition()));
        }
        if (link.targetAngle) {
            const float turn = std::remainder(*link.targetAngle - b.GetAngle(), 2.0f * Mathf::PI);
            link.targetAngle = b.GetAngle() + turn;
            b.SetAngularVelocity(turn / deltaTime);
        }
        b.SetAwake(true);
        link.moving = true;
    }
}

void PhysicsWorld::FinishMoves() {
    for (Rigidbody2D* mover : movers_) {
        Rigidbody2D::Link& link = *mover->link_;
        if (link.moving) {
            b2Body& b = *link.body;
            if (b.GetType() == b2_kinematicBody) {
                const b2Vec2 position =
                    link.targetPosition ? ToB2(*link.targetPosition) : b.GetPosition();
                b.SetTransform(position, link.targetAngle.value_or(b.GetAngle()));
            }
            b.SetLinearVelocity(link.savedVelocity);
            b.SetAngularVelocity(link.savedAngularVelocity);
            link.moving = false;
        }
        link.targetPosition.reset();
        link.targetAngle.reset();
    }
    movers_.clear();
}

// Box2D makes no contact between two bodies unless one is dynamic, and none between layers that
// ignore each other. A kinematic body that stands still (its transform moves it, not the
// simulation) and meets no layer holding a dynamic body's collider therefore needs no place in
// Box2D's broad phase: there, each move of a rider re-inserted its shapes and searched the tree
// for pairs that could never be made. Such a body is kept out (disabled in Box2D); queries and
// trigger pairs find its fixtures through `keptOut_`, with the same exact tests. It comes back as
// soon as it is given a velocity or a move, or a dynamic body appears on a layer it meets.
void PhysicsWorld::KeepOutIdleBodies() {
    if (keepOutStale_) {
        keepOutStale_ = false;
        dynamicLayers_ = 0;
        for (const Rigidbody2D* body : bodies_) {
            if (body->link_->body->GetType() != b2_dynamicBody) {
                continue;
            }
            for (const Collider2D* collider : body->link_->colliders) {
                const int layer = collider->link_->layer;
                if (layer >= 0 && layer < 32) {
                    dynamicLayers_ |= 1u << layer;
                }
            }
        }
        for (Rigidbody2D* body : bodies_) {
            SetKeptOut(*body, CanBeKeptOut(*body));
        }
        return;
    }
    // Only a velocity or a move given since the last look can call a kept-out body back (a
    // body in the broad phase stays there until something else makes the world look again):
    // its type and its colliders' layers are as they were, or the world would look again.
    for (size_t i = keptOut_.size(); i-- > 0;) {
        if (Moves(*keptOut_[i])) {
            SetKeptOut(*keptOut_[i], false);
        }
    }
}

bool PhysicsWorld::Moves(const Rigidbody2D& body) {
    const Rigidbody2D::Link& link = *body.link_;
    const b2Body& b = *link.body;
    return link.moving || b.GetLinearVelocity() != b2Vec2_zero || b.GetAngularVelocity() != 0.0f;
}

bool PhysicsWorld::CanBeKeptOut(const Rigidbody2D& body) const {
    const Rigidbody2D::Link& link = *body.link_;
    if (link.body->GetType() != b2_kinematicBody || Moves(body)) {
        return false;
    }
    return std::none_of(link.colliders.begin(), link.colliders.end(),
                        [this](const Collider2D* collider) {
                            return (CollisionMask(collider->link_->layer) & dynamicLayers_) != 0;
                        });
}

void PhysicsWorld::SetKeptOut(Rigidbody2D& body, bool out) {
    Rigidbody2D::Link& link = *body.link_;
    if (link.keptOut == out) {
        return;
    }
    link.keptOut = out;
    KeptOutBoxChanged(link);
    link.body->SetEnabled(!out);
    if (out) {
        keptOut_.push_back(&body);
    } else {
        std::erase(keptOut_, &body);
    }
}

// Box2D walks every body of the world it steps, several times a step, however far it is from
// anything that moves; a level's many still shapes would cost per step for nothing. A collider
// without a Rigidbody2D therefore gets its own static body in its layer's shelf, a world that is
// never stepped, unless its layer meets one holding a dynamic body's collider. Queries search the
// stepped world and the shelves of their layers (a key's ray walks no rocks), trigger pairs all of
// them, with the same exact tests.
b2World& PhysicsWorld::WorldForOwnBody(int layer) {
    if (layer < 0 || layer >= 32 || (CollisionMask(layer) & dynamicLayers_) != 0) {
        return world_;
    }
    std::unique_ptr<b2World>& shelf = shelves_[static_cast<size_t>(layer)];
    if (!shelf) {
        shelf = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        shelf->SetAutoClearForces(false);  // its bodies never move by force
        shelvedLayers_ |= 1u << layer;
    }
    return *shelf;
}

void PhysicsWorld::NoteShelfMoves(const b2Body& body) {
    for (uint32_t layers = shelvedLayers_; layers != 0; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        if (body.GetWorld() == shelves_[static_cast<size_t>(layer)].get()) {
            shelvesMoved_ |= 1u << layer;
            return;
        }
    }
}

PhysicsWorld::BroadPhases PhysicsWorld::broadPhases(uint32_t layerMask) const {
    if (layerChangesSeen_ != Object::LayerChanges()) {
        layerMask =
            ~0u;  // a collider given a new layer waits in its old layer's shelf till the step
    }
    BroadPhases list;
    list.items[list.count++] = &world_.GetContactManager().m_broadPhase;
    for (uint32_t layers = layerMask & shelvedLayers_; layers != 0; layers &= layers - 1) {
        const auto layer = static_cast<size_t>(std::countr_zero(layers));
        list.items[list.count++] = &shelves_[layer]->GetContactManager().m_broadPhase;
    }
    return list;
}

void PhysicsWorld::ShelveStillShapes() {
    if (dynamicLayers_ == shelvedFor_ && !shelfStale_) {
        return;
    }
    shelvedFor_ = dynamicLayers_;
    shelfStale_ = false;
    for (Collider2D* collider : colliders_) {
        const Collider2D::Link& link = *collider->link_;
        if (!link.ownsBody) {
            continue;
        }
        b2World& wanted = WorldForOwnBody(link.layer);
        if (link.body->GetWorld() != &wanted) {
            MoveOwnBody(*collider, wanted);
        }
    }
}

// The same body and fixtures in the other world: same pose, copies of the same shapes.
void PhysicsWorld::MoveOwnBody(Collider2D& collider, b2World& to) {
    Collider2D::Link& link = *collider.link_;
    b2Body& from = *link.body;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    b2Body& body = *to.CreateBody(&def);
    for (b2Fixture*& fixture : link.fixtures) {
        b2FixtureDef copy;
        copy.shape = fixture->GetShape();  // copied by CreateFixture
        copy.density = fixture->GetDensity();
        copy.friction = fixture->GetFriction();
        copy.restitution = fixture->GetRestitution();
        copy.isSensor = fixture->IsSensor();
        copy.userData = fixture->GetUserData();
        fixture = body.CreateFixture(&copy);
    }
    from.GetWorld()->DestroyBody(&from);  // with its old fixtures
    link.body = &body;
    NoteShelfMoves(body);
    MarkMoved(collider);
}

void PhysicsWorld::KeptOutBoxChanged(Rigidbody2D::Link& link) {
    link.keptOutBoxStale = true;
    keptOutAroundStale_ = true;
}

const b2AABB& PhysicsWorld::KeptOutAround() const {
    if (keptOutAroundStale_) {
        keptOutAroundStale_ = false;
        keptOutAround_ = EmptyBox();
        for (const Rigidbody2D* body : keptOut_) {
            keptOutAround_.Combine(KeptOutBoxOf(*body->link_));
        }
    }
    return keptOutAround_;
}

const b2AABB& PhysicsWorld::KeptOutBoxOf(const Rigidbody2D::Link& link) {
    if (link.keptOutBoxStale) {
        link.keptOutBoxStale = false;
        link.keptOutBox = EmptyBox();
        for (const Collider2D* collider : link.colliders) {
            std::vector<b2AABB>& boxes = collider->link_->keptOutBoxes;
            boxes.clear();
            for (const b2Fixture* fixture : collider->link_->fixtures) {
                boxes.push_back(BoxOf(*fixture));
                link.keptOutBox.Combine(boxes.back());
            }
        }
    }
    return link.keptOutBox;
}

void PhysicsWorld::ApplyBuoyancy(float deltaTime) {
    const b2Vec2 gravity = world_.GetGravity();
    // A drag coefficient as the force that gives v' = v / (1 + dt c), stable at any size.
    auto dragFactor = [deltaTime](float drag) {
        return (1.0f - 1.0f / (1.0f + deltaTime * std::fmax(drag, 0.0f))) / deltaTime;
    };
    for (BuoyancyEffector2D* effector : effectors_) {
        const Object& fluid = effector->object();
        const float surface =
            effector->transform().TransformPoint(Vector3(0.0f, effector->surfaceLevel(), 0.0f)).y;
        for (const Pair& pair : pairs_) {
            Collider2D* floating = nullptr;
            if (&pair.a->object() == &fluid && pair.a->link_->trigger) {
                floating = pair.b;
            } else if (&pair.b->object() == &fluid && pair.b->link_->trigger) {
                floating = pair.a;
            }
            Rigidbody2D* owner = floating != nullptr ? floating->link_->attached : nullptr;
            if (owner == nullptr || owner->link_->body->GetType() != b2_dynamicBody) {
                continue;
            }
            b2Body& b = *owner->link_->body;
            float area = 0.0f;
            float submerged = 0.0f;
            for (const b2Fixture* fixture : floating->link_->fixtures) {
                b2AABB box;
                fixture->GetShape()->ComputeAABB(&box, b.GetTransform(), 0);
                b2MassData unit;
                fixture->GetShape()->ComputeMass(&unit, 1.0f);
                area += unit.mass;
                const float height = box.upperBound.y - box.lowerBound.y;
                const float depth = std::fmin(surface - box.lowerBound.y, height);
                if (height <= 0.0f || depth <= 0.0f) {
                    continue;
                }
                const float part = unit.mass * depth / height;
                submerged += part;
                const b2Vec2 at(0.5f * (box.lowerBound.x + box.upperBound.x),
                                box.lowerBound.y + 0.5f * depth);
                b.ApplyForce(-(effector->density() * part) * gravity, at, true);
            }
            if (submerged <= 0.0f || area <= 0.0f) {
                continue;
            }
            const float depthShare = submerged / area;
            const float linear = dragFactor(effector->linearDrag() * depthShare);
            const float angular = dragFactor(effector->angularDrag() * depthShare);
            const b2Vec2 center = b.GetLocalCenter();
            const float inertia = b.GetInertia() - b.GetMass() * b2Dot(center, center);
            b.ApplyForceToCenter(-(b.GetMass() * linear) * b.GetLinearVelocity(), true);
            b.ApplyTorque(-inertia * angular * b.GetAngularVelocity(), true);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* body : bodies_) {
        Rigidbody2D::Link& link = *body->link_;
        const b2Body& b = *link.body;
        if (!b.IsAwake() && b.GetType() != b2_staticBody) {
            continue;  // asleep: where it was (a static one only moves by MovePosition)
        }
        const b2Vec2 position = b.GetPosition();
        const float angle = b.GetAngle();
        if (position == link.writtenPosition && angle == link.writtenAngle) {
            continue;
        }
        Transform& transform = body->transform();
        transform.SetPosition({position.x, position.y, transform.position().z});
        transform.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
        link.chain.Capture(transform, nullptr);
        link.writtenPosition = position;
        link.writtenAngle = angle;
        for (Collider2D* collider : link.colliders) {
            MarkMoved(*collider);
        }
    }
}

}  // namespace stage
