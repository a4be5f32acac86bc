// Trigger pairs are tracked here rather than through Box2D's sensor contacts: Box2D makes no
// contact unless one of the two bodies is dynamic, while the game's riders are moved by their
// transforms on kinematic bodies and its hazards sit on none. Only colliders that moved since
// the last step (or were added, changed or re-layered) can start or stop touching, so only their
// pairs are looked at again.
#include <algorithm>
#include <cstddef>
#include <type_traits>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"

namespace stage {
namespace {

// A circle whose centre lies deep inside a polygon (further in from each side than the physics'
// slop) touches it whatever the radii: the distance below finds the shapes' cores overlapping
// there. Riders standing in a checkpoint's touch area are tested so every step, and the test
// here is a fraction of the distance's.
bool CircleDeepInPolygon(const b2Fixture& polygonFixture, const b2Fixture& circleFixture) {
    if (polygonFixture.GetType() != b2Shape::e_polygon ||
        circleFixture.GetType() != b2Shape::e_circle) {
        return false;
    }
    const auto& polygon = static_cast<const b2PolygonShape&>(*polygonFixture.GetShape());
    const auto& circle = static_cast<const b2CircleShape&>(*circleFixture.GetShape());
    const b2Vec2 centre = b2MulT(polygonFixture.GetBody()->GetTransform(),
                                 b2Mul(circleFixture.GetBody()->GetTransform(), circle.m_p));
    for (int32 i = 0; i < polygon.m_count; ++i) {
        if (b2Dot(polygon.m_normals[i], centre - polygon.m_vertices[i]) > -b2_linearSlop) {
            return false;
        }
    }
    return true;
}

// `boxA` is `a`'s box (PhysicsWorld::BoxOf), which the caller may have at hand.
bool FixturesTouch(const b2Fixture& a, const b2AABB& boxA, const b2Fixture& b) {
    if (!b2TestOverlap(boxA, PhysicsWorld::BoxOf(b))) {
        return false;
    }
    if (CircleDeepInPolygon(a, b) || CircleDeepInPolygon(b, a)) {
        return true;
    }
    b2DistanceInput input;
    input.proxyA.Set(a.GetShape(), 0);
    input.proxyA.m_radius = PhysicsWorld::QueryRadius(a);
    input.proxyB.Set(b.GetShape(), 0);
    input.proxyB.m_radius = PhysicsWorld::QueryRadius(b);
    input.transformA = a.GetBody()->GetTransform();
    input.transformB = b.GetBody()->GetTransform();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

// The box the broad phase would test a trigger's fixture by: its entry's fat box (the entry of
// its one child, as colliders build circles and polygons only; Box2D keeps it behind the
// fixture's box, the entry's first member), or its own box on a body kept out of the broad phase.
b2AABB SearchBoxOf(const b2Fixture& fixture) {
    static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
    const b2Body& body = *fixture.GetBody();
    if (!body.IsEnabled()) {
        return PhysicsWorld::BoxOf(fixture);
    }
    const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(0));
    return body.GetWorld()->GetContactManager().m_broadPhase.GetFatAABB(proxy->proxyId);
}

}  // namespace

bool PhysicsWorld::Pair::operator<(const Pair& o) const {
    if (a->creationOrder() != o.a->creationOrder()) {
        return a->creationOrder() < o.a->creationOrder();
    }
    return b->creationOrder() < o.b->creationOrder();
}

bool PhysicsWorld::CanPair(const Collider2D& a, const Collider2D& b) {
    const Collider2D::Link& la = *a.link_;
    const Collider2D::Link& lb = *b.link_;
    auto moving = [](const Rigidbody2D* body) {
        return body != nullptr && body->bodyType() != RigidbodyType2D::Static;
    };
    return (la.trigger || lb.trigger) && !la.fixtures.empty() && !lb.fixtures.empty() &&
           (la.attached == nullptr || la.attached != lb.attached) &&
           (moving(la.attached) || moving(lb.attached)) && Get().Collides(la.layer, lb.layer);
}

bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) {
    for (const b2Fixture* fa : a.link_->fixtures) {
        for (const b2Fixture* fb : b.link_->fixtures) {
            if (FixturesTouch(*fa, BoxOf(*fa), *fb)) {
                return true;
            }
        }
    }
    return false;
}

void PhysicsWorld::UpdateTriggerPairs() {
    keptPairs_.clear();
    newPairs_.clear();
    for (const Pair& pair : pairs_) {
        if ((pair.a->link_->moved || pair.b->link_->moved) &&
            !(CanPair(*pair.a, *pair.b) && Touching(*pair.a, *pair.b))) {
            exits_.push_back({pair.a, pair.b});
        } else {
            keptPairs_.push_back(pair);
        }
    }
    triggerBoxesListed_ = false;
    for (Collider2D* collider : moved_) {
        FindNewPairs(*collider);
    }
    std::sort(newPairs_.begin(), newPairs_.end());
    newPairs_.erase(std::unique(newPairs_.begin(), newPairs_.end()), newPairs_.end());
    pairs_.clear();
    std::merge(keptPairs_.begin(), keptPairs_.end(), newPairs_.begin(), newPairs_.end(),
               std::back_inserter(pairs_));
    for (const Pair& pair : newPairs_) {
        enters_.push_back({pair.a, pair.b});
    }
    for (Collider2D* collider : moved_) {
        collider->link_->moved = false;
    }
    moved_.clear();
}

// The triggers' search boxes as the broad phase would test them, made once in a step that has
// a moving collider other than a trigger: each trigger's fixtures in a row, behind a box around
// them all.
void PhysicsWorld::ListTriggerBoxes() {
    triggerBoxes_.clear();
    triggerFixtureBoxes_.clear();
    for (Collider2D* trigger : triggers_) {
        const std::vector<b2Fixture*>& fixtures = trigger->link_->fixtures;
        if (fixtures.empty()) {
            continue;
        }
        TriggerBoxes& boxes = triggerBoxes_.emplace_back();
        boxes.trigger = trigger;
        boxes.around = EmptyBox();
        boxes.first = triggerFixtureBoxes_.size();
        for (const b2Fixture* fixture : fixtures) {
            const b2AABB fat = SearchBoxOf(*fixture);
            boxes.around.Combine(fat);
            triggerFixtureBoxes_.push_back({fat, fixture});
        }
        boxes.last = triggerFixtureBoxes_.size();
    }
    triggerBoxesListed_ = true;
}

// A trigger looks for partners through the broad phase and among the bodies kept out of it. A
// collider that is none can only pair with a trigger, and the triggers are few (checkpoints,
// keys), so it looks at them directly, with the test the broad phase's query would make (the
// trigger's fat box against its own): the same partners, without walking a tree full of level
// shapes.
void PhysicsWorld::FindNewPairs(Collider2D& collider) {
    if (collider.link_->trigger) {
        FindPartnersOfTrigger(collider);
    } else if (!triggers_.empty()) {
        FindTriggersMet(collider);
    }
}

PhysicsWorld::Pair PhysicsWorld::PairOf(Collider2D& a, Collider2D& b) {
    const bool first = a.creationOrder() < b.creationOrder();
    return Pair{first ? &a : &b, first ? &b : &a};
}

void PhysicsWorld::FindPartnersOfTrigger(Collider2D& collider) {
    const Collider2D::Link& link = *collider.link_;
    // `box` is the fixture's box at its body's pose; BoxOf gives the same on a kept-out body.
    const bool keptOut = !link.body->IsEnabled();
    auto consider = [&](const b2Fixture& fixture, const b2AABB& box,
                        const b2Fixture& otherFixture) {
        Collider2D* other = ColliderOf(&otherFixture);
        if (other == &collider || !CanPair(collider, *other)) {
            return;
        }
        const Pair pair = PairOf(collider, *other);
        if (!std::binary_search(pairs_.begin(), pairs_.end(), pair) &&
            FixturesTouch(fixture, keptOut ? box : BoxOf(fixture), otherFixture)) {
            newPairs_.push_back(pair);
        }
    };
    struct Finder {
        decltype(consider)* visit;
        const b2Fixture* fixture;
        const b2AABB* box;
        const b2BroadPhase* broadPhase;
        bool QueryCallback(int32 proxyId) {
            const auto* proxy =
                static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            (*visit)(*fixture, *box, *proxy->fixture);
            return true;
        }
    };
    // A trigger no moving body carries pairs only with colliders that one carries, and the
    // shelves hold none.
    const bool carried =
        link.attached != nullptr && link.attached->bodyType() != RigidbodyType2D::Static;
    const BroadPhases searched = carried
                                     ? broadPhases(CollisionMask(link.layer))
                                     : BroadPhases{{&world_.GetContactManager().m_broadPhase}, 1};
    for (const b2Fixture* fixture : link.fixtures) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, link.body->GetTransform(), 0);
        for (const b2BroadPhase* broadPhase : searched) {
            Finder finder{&consider, fixture, &box, broadPhase};
            broadPhase->Query(&finder, box);
        }
        VisitKeptOut(box, CollisionMask(link.layer),
                     [&](const b2Fixture& other) { consider(*fixture, box, other); });
    }
}

void PhysicsWorld::FindTriggersMet(Collider2D& collider) {
    const Collider2D::Link& link = *collider.link_;
    const bool keptOut = link.attached != nullptr && link.attached->link_->keptOut;
    b2AABB around = EmptyBox();  // all of the collider's boxes
    if (keptOut) {
        // The same boxes, made once a step with the body's.
        around = KeptOutBoxOf(*link.attached->link_);
        boxes_ = link.keptOutBoxes;
    } else {
        boxes_.clear();
        for (const b2Fixture* fixture : link.fixtures) {
            b2AABB& box = boxes_.emplace_back();
            fixture->GetShape()->ComputeAABB(&box, link.body->GetTransform(), 0);
            around.Combine(box);
        }
    }
    if (boxes_.empty()) {
        return;
    }
    if (!triggerBoxesListed_) {
        ListTriggerBoxes();
    }
    // A pair is made once one of the collider's fixtures touches one of the trigger's whose
    // search box meets its box; the pairs are sorted afterwards, so the order of the tests does
    // not matter.
    for (const TriggerBoxes& trigger : triggerBoxes_) {
        if (!b2TestOverlap(trigger.around, around) || !CanPair(collider, *trigger.trigger)) {
            continue;
        }
        const Pair pair = PairOf(collider, *trigger.trigger);
        if (std::binary_search(pairs_.begin(), pairs_.end(), pair)) {
            continue;
        }
        const auto touches = [&](const TriggerFixtureBox& other) {
            if (!b2TestOverlap(other.fat, around)) {
                return false;
            }
            for (size_t i = 0; i < boxes_.size(); ++i) {
                if (b2TestOverlap(other.fat, boxes_[i]) &&
                    FixturesTouch(*link.fixtures[i], keptOut ? boxes_[i] : BoxOf(*link.fixtures[i]),
                                  *other.fixture)) {
                    return true;
                }
            }
            return false;
        };
        if (std::any_of(triggerFixtureBoxes_.begin() + static_cast<ptrdiff_t>(trigger.first),
                        triggerFixtureBoxes_.begin() + static_cast<ptrdiff_t>(trigger.last),
                        touches)) {
            newPairs_.push_back(pair);
        }
    }
}

void PhysicsWorld::DropPairs(const Collider2D& collider) {
    std::erase_if(pairs_, [&collider](const Pair& pair) {
        return pair.a == &collider || pair.b == &collider;
    });
}

namespace {

// Every component of the object gets the notification, in component order. Anything may happen
// inside one (objects destroyed at once, components added), so liveness is checked each time.
void Notify(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    Collider2D* collider = self.Get();
    if (collider == nullptr) {
        return;
    }
    const Ref<Object> owner(&collider->object());
    for (size_t i = 0;; ++i) {
        Object* object = owner.Get();
        Collider2D* touching = other.Get();
        if (object == nullptr || touching == nullptr || i >= object->components().size()) {
            return;
        }
        Component& component = *object->components()[i];
        if (enter) {
            component.OnTriggerEnter2D(*touching);
        } else {
            component.OnTriggerExit2D(*touching);
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver() {
    for (const Event& exit : exits_) {
        Notify(exit.a, exit.b, false);
        Notify(exit.b, exit.a, false);
    }
    for (const Event& enter : enters_) {
        Notify(enter.a, enter.b, true);
        Notify(enter.b, enter.a, true);
    }
    exits_.clear();
    enters_.clear();
}

}  // namespace stage
