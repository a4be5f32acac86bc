/*
 * Checks the parts that move obstacles: path followers, periodic movements and rotators. Load
 * builds a single object from JSON, the matching system collects it in Init, and Step is then
 * called with chosen times so that the expected position or angle can be worked out by hand. The
 * part has to be loaded before Init. The order in which way points are visited is tested without a
 * scene, by calling GetNextIdx on a follower built in place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "obstacles/ObstacleComponents.h"
#include "obstacles/PathFollower.h"
#include "obstacles/PathFollowerSystem.h"
#include "obstacles/PeriodicMovement.h"
#include "obstacles/PeriodicMovementSystem.h"
#include "obstacles/Rotator.h"
#include "obstacles/RotatorSystem.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

using stage::Vector2;

namespace {

class MovingPartsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The obstacle types have to be registered before Load can name them in JSON.
        RegisterObstacleComponents();
    }

    // One object carrying `component` (a JSON object with its type and fields) at `position`.
    static stage::Object* Load(const nlohmann::json& component, Vector2 position = {0, 0}) {
        const nlohmann::json scene = {{"objects",
                                       {{{"id", "part"},
                                         {"position", {position.x, position.y}},
                                         {"components", {component}}}}}};
        const auto objects = stage::SceneLoader::Load(scene, "test scene");
        // A refused load yields no objects and comes back as null, which the test of refused
        // movements relies on.
        return objects && !objects->empty() ? objects->front() : nullptr;
    }

    static Vector2 Position(const stage::Component& part) {
        return part.transform().position().xy();
    }
};

struct NextIdxCase {
    PathFollower::MovementType type;
    bool reverse;
    std::vector<int> visits;  // way points reached from way point 0, in order
};

TEST_F(MovingPartsTest, FollowersVisitTheirWayPointsInTheOrderOfTheirMovement) {
    using Type = PathFollower::MovementType;
    const NextIdxCase cases[] = {
        {Type::Patrol, false, {1, 2, 1, 0, 1, 2}},
        {Type::Loop, false, {1, 2, 0, 1, 2}},
        {Type::Loop, true, {2, 1, 0, 2}},
        {Type::Patrol, true, {1, 2, 1, 0}},  // turns back at once, then runs forwards
        {Type::OneTime, false, {1, 2, 3}},   // 3 lies past the last way point: done
    };
    for (const NextIdxCase& c : cases) {
        // One follower serves a whole row, because a patrol turns round by changing the follower's
        // dir. From way point 1 it goes on to 2 the first time and back to 0 the second, and only
        // dir tells the two apart.
        PathFollower follower;
        follower.wayPoints = {{0, 0}, {1, 0}, {2, 0}};
        follower.movementType = c.type;
        follower.dir = c.reverse ? -1 : 1;
        int idx = 0;
        for (const int expected : c.visits) {
            idx = PathFollowerSystem::GetNextIdx(follower, idx);
            EXPECT_EQ(idx, expected) << static_cast<int>(c.type) << (c.reverse ? " reversed" : "");
        }
    }
}

TEST_F(MovingPartsTest, AFollowerCarriesOnPastAWayPointWithinOneStep) {
    stage::Object* part = Load({{"type", "PathFollower"},
                                {"wayPoints", {{0, 0}, {1, 0}, {1, 2}}},
                                {"speed", 1.5},
                                {"local", false}});
    ASSERT_NE(part, nullptr);
    PathFollower& follower = *part->GetComponent<PathFollower>();
    PathFollowerSystem system;
    system.Init();

    // At speed 1.5 the step covers 1.5 units: the first segment uses up 1 and the remaining 0.5
    // carries over. currentIdx stays at the way point passed last.
    system.Step(1.0f);  // 1 along the first segment, 0.5 up the second
    EXPECT_EQ(follower.currentIdx, 1);
    EXPECT_TRUE(Position(follower).Equals({1, 0.5f}));

    // The step would cover 15 units, but only 1.5 are left of the path, and the surplus is
    // dropped.
    system.Step(10.0f);  // a one-time follower stops on its last way point and leaves the list
    EXPECT_TRUE(follower.completed);
    EXPECT_TRUE(Position(follower).Equals({1, 2}));
    // The list is looked at after one more step, while completed is already set on the step that
    // arrives.
    system.Step(1.0f);
    EXPECT_TRUE(system.followers().empty());
}

TEST_F(MovingPartsTest, LocalWayPointsAreTakenIntoTheWorldOnceAndAReversedOneTimeFollowerJumps) {
    stage::Object* part = Load({{"type", "PathFollower"},
                                {"wayPoints", {{0, 0}, {3, 0}}},
                                {"speed", 1},
                                {"reverse", true}},
                               {5, 5});
    ASSERT_NE(part, nullptr);
    PathFollower& follower = *part->GetComponent<PathFollower>();
    // The flag is cleared with the conversion, so the way points are not shifted a second time:
    // (3, 0) on a part at (5, 5) becomes (8, 5).
    EXPECT_FALSE(follower.local);
    EXPECT_TRUE(follower.wayPoints[1].Equals({8, 5}));
    PathFollowerSystem system;
    system.Init();
    // At speed 1 this step covers just 0.02 units, yet the follower ends 3 units away, so it was
    // put there and did not travel.
    system.Step(0.02f);
    EXPECT_TRUE(follower.completed);
    EXPECT_TRUE(Position(follower).Equals({8, 5}));
}

TEST_F(MovingPartsTest, APeriodicMovementGoesOutInTheFirstHalfAndBackInTheSecond) {
    stage::Object* part =
        Load({{"type", "PeriodicMovement"}, {"magnitude", 2}, {"periodDuration", 2}}, {0, 0});
    ASSERT_NE(part, nullptr);
    const PeriodicMovement& movement = *part->GetComponent<PeriodicMovement>();
    // With no offset or angle given, the part swings along the vertical by the magnitude to both
    // sides of where it was placed.
    EXPECT_TRUE(movement.startPos.Equals({0, -2}));
    EXPECT_TRUE(movement.endPos.Equals({0, 2}));
    PeriodicMovementSystem system;
    system.Init();

    // A period of 2 s leaves 1 s for the way out from -2 to 2. After 0.5 s that gives -2 + 4 x 0.5
    // = 0, and after 0.99 s it gives -2 + 4 x 0.99 = 1.96.
    system.Step(0.5f);
    EXPECT_NEAR(Position(movement).y, 0.0f, 1e-6f);  // halfway out
    system.Step(0.49f);
    EXPECT_NEAR(Position(movement).y, 1.96f, 1e-5f);  // next to the end
    system.Step(0.01f);
    EXPECT_NEAR(Position(movement).y, -2.0f, 1e-6f);  // exactly half the period: t is 0
    system.Step(0.5f);
    EXPECT_NEAR(Position(movement).y, 0.0f, 1e-5f);  // on its way back
}

TEST_F(MovingPartsTest, AnOffsetAsLargeAsTheMagnitudeSwingsFromWhereThePartStands) {
    stage::Object* part =
        Load({{"type", "PeriodicMovement"}, {"magnitude", 1.5}, {"offset", 1.5}, {"angle", -90}},
             {1, 1});
    ASSERT_NE(part, nullptr);
    const PeriodicMovement& movement = *part->GetComponent<PeriodicMovement>();
    // The offset moves the centre of the swing from 1 to 1 + 1.5 = 2.5, and the magnitude reaches
    // 1.5 to both sides: from 1 to 4.
    EXPECT_NEAR(movement.startPos.x, 1.0f, 1e-6f);
    EXPECT_NEAR(movement.endPos.x, 4.0f, 1e-6f);  // up turned by -90 degrees points right
    EXPECT_NEAR(movement.endPos.y, 1.0f, 1e-6f);
}

TEST_F(MovingPartsTest, RotatorsTurnThirtyDegreesASecondPerSpeedOrSwingAboutTheirCentre) {
    stage::Object* steady = Load({{"type", "Rotator"}, {"speed", 1}});
    stage::Object* swing = Load({{"type", "Rotator"},
                                 {"periodic", true},
                                 {"periodMaxRadius", 40},
                                 {"periodAngleOffset", 10},
                                 {"periodDuration", 2},
                                 {"reverse", true}});
    ASSERT_NE(steady, nullptr);
    ASSERT_NE(swing, nullptr);
    RotatorSystem system;
    system.Init();
    for (int k = 0; k < 50; ++k) {
        system.Step(0.01f);  // half a second
    }
    // Half a second at 30 degrees a second gives 15.
    EXPECT_NEAR(steady->transform().eulerAngles().z, 15.0f, 1e-3f);
    // Halfway out of a swing from -40 to 40, mirrored: 10 - 0.
    EXPECT_NEAR(swing->transform().eulerAngles().z, 10.0f, 1e-3f);
    system.Step(0.5f);  // next to the far end: 10 - 40
    // The angle is read back between 0 and 360 degrees, so -30 appears as 330.
    EXPECT_NEAR(swing->transform().eulerAngles().z, 360.0f - 30.0f, 1e-3f);
}

TEST_F(MovingPartsTest, MovementsThatCannotWorkAreRefusedAtLoad) {
    // The rows cover periods that are not positive, a path of a single way point, a path whose
    // points coincide and so has no length, a negative speed, and an easeFunction of 99.
    const nlohmann::json refused[] = {
        {{"type", "PeriodicMovement"}, {"periodDuration", 0}},
        {{"type", "PeriodicMovement"}, {"periodDuration", -1}},
        {{"type", "Rotator"}, {"periodic", true}, {"periodDuration", 0}},
        {{"type", "PathFollower"}, {"movementType", 2}, {"speed", 1}, {"wayPoints", {{1, 1}}}},
        {{"type", "PathFollower"},
         {"movementType", 1},
         {"speed", 1},
         {"wayPoints", {{1, 1}, {1, 1}}}},
        {{"type", "PathFollower"}, {"speed", -1}},
        {{"type", "PeriodicMovement"}, {"easeFunction", 99}},
    };
    for (const nlohmann::json& component : refused) {
        // A new capture for each row makes front() the first line logged by this load. That line
        // has to name both the scene and the object.
        LogCapture log;
        EXPECT_EQ(Load(component), nullptr) << component.dump();
        ASSERT_FALSE(log.lines.empty()) << component.dump();
        EXPECT_NE(log.lines.front().find("test scene"), std::string::npos) << log.lines.front();
        EXPECT_NE(log.lines.front().find("part"), std::string::npos) << log.lines.front();
    }
}

}  // namespace
