/*
 * Checks who is told when colliders start and stop touching a trigger, in which order, and when
 * nobody is. Components on the objects append a line to one shared list for each notification; a
 * test moves, resizes or switches something, runs a simulation step, then takes the list and
 * compares it whole, so a missing, extra or misplaced notification fails alike. Changes to
 * transforms, shapes and layers show up in the list only after the next step. Taking the list
 * empties it, so each check covers just what happened since the one before.
 */
#include <cmath>
#include <iterator>
#include <string>

#include "PhysicsTest.h"
#include "platform/core/World.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Collider2D.h"

namespace {

using stage::Physics2D;
using stage::RigidbodyType2D;
using Strings = std::vector<std::string>;

// One list for all recorders, so that the order between objects can be checked and not just the
// order within one. It outlives a test, which is why SetUp clears it.
Strings notes;

// Writes "<own object>.<Enter|Exit>(<other object>)" for every notification it gets.
class Recorder : public stage::Component {
public:
    void OnTriggerEnter2D(stage::Collider2D& other) override {
        notes.push_back(object().name() + ".Enter(" + other.object().name() + ")");
    }
    void OnTriggerExit2D(stage::Collider2D& other) override {
        notes.push_back(object().name() + ".Exit(" + other.object().name() + ")");
    }
};

class TriggerPairsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        notes.clear();
    }
    // Hands over the notes and leaves the list empty. An empty result therefore means that nothing
    // was heard since the last Take.
    static Strings Take() { return std::exchange(notes, {}); }
    // A circle moved by its transform across x from -3 to 3 in steps of 0.5, one step per
    // simulation: it passes a trigger at the origin once.
    static Strings Sweep(stage::Component& mover) {
        Strings seen;
        // Steps of 0.5 are exact in a float, so x does reach 3: 13 positions. Against a zone 1
        // wide, a circle of radius 0.25 is out at -1 (a gap of 0.5), in at -0.5, 0 and 0.5, and
        // out again at 1.
        for (float x = -3; x <= 3; x += 0.5f) {
            // Sets y back to 0 as well, so a dynamic rider is returned to the line before each
            // step, whatever the last one did to it.
            mover.transform().SetPosition({x, 0, 0});
            Physics2D::Simulate(Step);
            for (auto& note : Take()) {
                seen.push_back(note);
            }
        }
        return seen;
    }
};

// A pair is notified when at least one side is a trigger and at least one side has a body that is
// not static. Each row gives the two colliders one mix of these.
TEST_F(TriggerPairsTest, AMoverPassingATriggerEntersAndLeavesOnceWhenOneSideHasABody) {
    struct Case {
        const char* name;
        bool moverIsTrigger;
        bool zoneIsTrigger;
        int moverBody;  // -1: none, else a RigidbodyType2D
        int zoneBody;
        bool notified;
    };
    const int none = -1;
    const int kinematic = static_cast<int>(RigidbodyType2D::Kinematic);
    const int dynamic = static_cast<int>(RigidbodyType2D::Dynamic);
    const int fixed = static_cast<int>(RigidbodyType2D::Static);
    const Case cases[] = {
        {"kinematic rider, bare trigger", false, true, kinematic, none, true},
        {"dynamic rider, bare trigger", false, true, dynamic, none, true},
        {"trigger rider, bare solid", true, false, kinematic, none, true},
        {"bare rider, kinematic trigger", false, true, none, kinematic, true},
        {"two triggers", true, true, kinematic, none, true},
        {"no bodies", false, true, none, none, false},
        {"static body only", false, true, fixed, none, false},
        {"two solids", false, false, kinematic, none, false},
    };
    for (const Case& c : cases) {
        auto& zone = Box("zone", {0, 0}, {1, 1});
        zone.SetIsTrigger(c.zoneIsTrigger);
        zone.object().AddComponent<Recorder>();
        auto& rider = Circle("rider", {-3, 0}, 0.25f);
        rider.SetIsTrigger(c.moverIsTrigger);
        rider.object().AddComponent<Recorder>();
        if (c.moverBody != none) {
            Body(rider, static_cast<RigidbodyType2D>(c.moverBody));
        }
        if (c.zoneBody != none) {
            Body(zone, static_cast<RigidbodyType2D>(c.zoneBody));
        }
        // The zone hears before the rider in every notified row, also when the rider is the
        // trigger or the only one with a body. The zone is the one created first.
        const Strings expected = c.notified ? Strings{"zone.Enter(rider)", "rider.Enter(zone)",
                                                      "zone.Exit(rider)", "rider.Exit(zone)"}
                                            : Strings{};
        EXPECT_EQ(Sweep(rider), expected) << c.name;
        // Both go before the next row, whose zone and rider are put in the same places and would
        // otherwise touch these.
        stage::World::DestroyImmediate(zone.object());
        stage::World::DestroyImmediate(rider.object());
    }
}

// A rider's circle touches a turned box where their shapes meet, deep inside, near a side or
// just outside it, whichever of the two is the trigger; it stays in while it touches.
TEST_F(TriggerPairsTest, ACircleTouchesATurnedBoxExactlyWhereTheirShapesMeet) {
    struct Case {
        stage::Vector2 local;  // the circle's centre in the box's own frame
        bool touches;
    };
    // The box reaches 1 and 0.5 from its centre and the circle's radius is 0.25. At (1.2, 0) the
    // gap is 0.2, a touch; at (1.3, 0) it is 0.3, a miss. At (1.2, 0.7) the gap is 0.2 on each
    // axis but 0.28 to the corner, so a test of the axes alone would wrongly call it a touch; at
    // (-1.15, -0.6) the corner is 0.18 away.
    const Case cases[] = {
        {{0, 0}, true},          {{0.99f, 0}, true},    {{0.998f, 0.498f}, true},
        {{1.2f, 0}, true},       {{1.3f, 0}, false},    {{0, -0.74f}, true},
        {{-0.3f, 0.76f}, false}, {{1.2f, 0.7f}, false}, {{-1.15f, -0.6f}, true},
    };
    struct Pose {
        stage::Vector2 centre;
        float angle;
    };
    for (const auto& [centre, angle] : {Pose{{5, 2}, 30.0f}, Pose{{0, 0}, 0.0f}}) {
        const float c = std::cos(angle * stage::Mathf::Deg2Rad);
        const float s = std::sin(angle * stage::Mathf::Deg2Rad);
        for (const bool riderIsTrigger : {false, true}) {
            auto& zone = Box("zone", centre, {2, 1}, angle);
            zone.SetIsTrigger(!riderIsTrigger);
            zone.object().AddComponent<Recorder>();
            Strings expected;
            std::vector<stage::Object*> riders;
            for (size_t i = 0; i < std::size(cases); ++i) {
                const stage::Vector2 local = cases[i].local;
                // Turns the local point by the box's angle and adds its centre. For the box at (5,
                // 2) turned 30 degrees, (1.2, 0) becomes about (6.04, 2.6).
                const stage::Vector2 at{centre.x + c * local.x - s * local.y,
                                        centre.y + s * local.x + c * local.y};
                auto& rider = Circle("rider" + std::to_string(i), at, 0.25f);
                rider.SetIsTrigger(riderIsTrigger);
                // The zone has no body, so the rider must bring one for the two to pair. Riders
                // get no Recorder: they overlap one another, and as triggers they would add notes
                // of their own.
                Body(rider, RigidbodyType2D::Kinematic);
                riders.push_back(&rider.object());
                if (cases[i].touches) {
                    // Filled in the order the riders are created, which is also the order the zone
                    // must hear of them within the one step.
                    expected.push_back("zone.Enter(" + rider.object().name() + ")");
                }
            }
            Physics2D::Simulate(Step);
            EXPECT_EQ(Take(), expected) << (riderIsTrigger ? "rider is the trigger" : "zone is");
            // Sliding out along the box's long axis: still in while the gap is under the radius.
            stage::Transform& slider = riders.front()->transform();
            // At 1.24 the gap to the side at 1 is 0.24, still under the radius of 0.25; at 1.26,
            // below, it is 0.26 and the rider is out. The other riders stay put, so they must add
            // nothing.
            for (const float x : {0.5f, 0.996f, 1.1f, 1.24f}) {
                slider.SetPosition(
                    stage::Vector3(stage::Vector2{centre.x + c * x, centre.y + s * x}));
                Physics2D::Simulate(Step);
                EXPECT_TRUE(Take().empty()) << x;
            }
            slider.SetPosition(
                stage::Vector3(stage::Vector2{centre.x + c * 1.26f, centre.y + s * 1.26f}));
            Physics2D::Simulate(Step);
            EXPECT_EQ(Take(), (Strings{"zone.Exit(rider0)"}));
            stage::World::DestroyImmediate(zone.object());
            for (stage::Object* rider : riders) {
                stage::World::DestroyImmediate(*rider);
            }
        }
    }
}

// A rider standing still outside the broad phase meets a trigger as soon as its shape grows
// onto it, and leaves it when the shape shrinks back.
TEST_F(TriggerPairsTest, AStillRidersShapeChangeReachesItsTriggerPairs) {
    auto& zone = Box("zone", {0, 0}, {1, 1});
    zone.SetIsTrigger(true);
    zone.object().AddComponent<Recorder>();
    // From -2.25 to -1.75, clear of the zone's left edge at -0.5. The rider's transform is never
    // touched, so the new size alone has to bring the pair about.
    auto& rider = Box("rider", {-2, 0}, {0.5f, 0.5f});
    Body(rider, RigidbodyType2D::Kinematic);
    Physics2D::Simulate(Step);
    EXPECT_TRUE(Take().empty());
    rider.SetSize({3.2f, 0.5f});  // now from -3.6 to -0.4
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone.Enter(rider)"}));
    rider.SetSize({0.5f, 0.5f});
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone.Exit(rider)"}));
}

TEST_F(TriggerPairsTest, EveryComponentOfBothObjectsHearsInAStableOrderExitsFirst) {
    auto& early = Box("early", {0, 0}, {1, 1});
    early.SetIsTrigger(true);
    early.object().AddComponent<Recorder>();
    // A second Recorder on the same object: each of its components is told, so its line comes
    // twice in a row before the rider's.
    early.object().AddComponent<Recorder>();
    auto& late = Box("late", {5, 0}, {1, 1});
    late.SetIsTrigger(true);
    late.object().AddComponent<Recorder>();
    auto& rider = Circle("rider", {0, 0}, 0.25f);
    Body(rider, RigidbodyType2D::Kinematic);
    rider.object().AddComponent<Recorder>();
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"early.Enter(rider)", "early.Enter(rider)", "rider.Enter(early)"}));
    Physics2D::Simulate(Step);
    EXPECT_TRUE(Take().empty());  // still inside: no second entry
    // Leaves one trigger and enters the other within a single step, so both kinds of notification
    // fall together and the exits must come first.
    rider.transform().SetPosition({5, 0, 0});
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"early.Exit(rider)", "early.Exit(rider)", "rider.Exit(early)",
                               "late.Enter(rider)", "rider.Enter(late)"}));
}

TEST_F(TriggerPairsTest, ASwitchedOffTriggerLeavesSilentlyAndEntersAgainWhenBackOn) {
    auto& zone = Box("zone", {0, 0}, {1, 1});
    zone.SetIsTrigger(true);
    zone.object().AddComponent<Recorder>();
    auto& rider = Circle("rider", {0, 0}, 0.25f);
    Body(rider, RigidbodyType2D::Kinematic);
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone.Enter(rider)"}));
    // Switching off drops the pair without an Exit. As the pair is gone, switching back on counts
    // as a new entry although nothing has moved.
    zone.SetEnabled(false);
    Physics2D::Simulate(Step);
    EXPECT_TRUE(Take().empty());
    zone.SetEnabled(true);
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone.Enter(rider)"}));
    // Layers that ignore each other never pair; a layer change ends the pair.
    Physics2D::IgnoreLayerCollision(0, 2);
    // Unlike switching off, this ends the pair with an Exit: both colliders are still there, but
    // their layers no longer meet.
    rider.object().SetLayer(2);
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone.Exit(rider)"}));
    Physics2D::IgnoreLayerCollision(0, 2, false);
}

TEST_F(TriggerPairsTest, CollidersOfOneBodyNeverPairWithEachOther) {
    auto& hull = Box("hull", {0, 0}, {2, 2});
    Body(hull, RigidbodyType2D::Kinematic);
    hull.object().AddComponent<Recorder>();
    auto& sensor = Circle("sensor", {0, 0}, 0.5f);
    sensor.SetIsTrigger(true);
    // Puts the sensor under the hull's body before the first step, so the two are never simulated
    // apart. A trigger overlapping a kinematic collider would otherwise be notified, and the
    // hull's Recorder would note it.
    sensor.transform().SetParent(&hull.transform());
    Physics2D::Simulate(Step);
    EXPECT_TRUE(Take().empty());
}

// Whoever hears first may destroy the other at once; nobody hears about a destroyed collider.
class Destroyer : public stage::Component {
public:
    void OnTriggerEnter2D(stage::Collider2D& other) override {
        // Written first, because `other` must not be used once its object is destroyed.
        notes.push_back(object().name() + " destroys " + other.object().name());
        stage::World::DestroyImmediate(other.object());
        stage::Physics2D::Simulate(0.02f);  // refused from inside a notification
    }
};

TEST_F(TriggerPairsTest, ANotificationMayDestroyTheOtherObjectAtOnce) {
    auto& zone = Box("zone", {0, 0}, {1, 1});
    zone.SetIsTrigger(true);
    // Added before the Recorder, so it hears first. By the time the zone's Recorder would be told,
    // the rider is gone, and neither that Recorder nor the rider's own may write a line.
    zone.object().AddComponent<Destroyer>();
    zone.object().AddComponent<Recorder>();
    for (const char* name : {"first", "second"}) {
        auto& rider = Circle(name, {0, 0}, 0.25f);
        Body(rider, RigidbodyType2D::Kinematic);
        rider.object().AddComponent<Recorder>();
    }
    // Both riders enter in this one step, so the second notification has to come through although
    // the first destroyed an object.
    Physics2D::Simulate(Step);
    EXPECT_EQ(Take(), (Strings{"zone destroys first", "zone destroys second"}));
    EXPECT_TRUE(Logged("called from inside a trigger notification"));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), &zone);
    // The refusal holds only while notifications are being given out; afterwards stepping works
    // again.
    EXPECT_TRUE(Physics2D::Simulate(Step));
}

}  // namespace
