#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dudes/DudePathFollowerSystem.h"
#include "dudes/DudeWorld.h"
#include "rope/Shape2D.h"

namespace {

class DudePathFollowerSystemTest : public DudeWorld {
protected:
    void SetUp() override {
        DudeWorld::SetUp();
        target = &PlaceCheckPoint({0, -1.5f});
        controller = &MakeDudeController();
    }

    // A dude riding `path` at `speed`, `distance` along its first segment, last of the line.
    DudePathFollower& Rider(const std::shared_ptr<const DudePathFollowerPath>& path, float speed,
                            float distance = 0.0f) {
        Dude& dude = *controller->AddDudeLast(nullptr, 0);
        dude.view->SetModeSlide();
        DudePathFollower& follower = *dude.pathFollower;
        follower.Setup(target, path, speed);
        follower.pathPos.distanceToCurrentWayPoint = distance;
        followers.AddFirst(follower);
        return follower;
    }

    static std::shared_ptr<const DudePathFollowerPath> Line(std::vector<stage::Vector2> points) {
        return std::make_shared<const DudePathFollowerPath>(std::move(points));
    }

    CheckPoint* target = nullptr;
    DudeController* controller = nullptr;
    DudePathFollowerSystem followers;
};

// At speed 10 and 0.02 s steps a rider moves 0.2 a step. Half a unit behind the rider in front it
// would come closer than 0.4, so its move shrinks by the whole 0.4 and it waits; it goes on once
// the gap allows a full step.
TEST_F(DudePathFollowerSystemTest, RiderBehindWaitsUntilTheGapAllowsAFullStep) {
    const auto path = Line({{0, 0}, {10, 0}});
    DudePathFollower& front = Rider(path, 10, 0.5f);
    front.transform().SetPosition({0.5f, 0, 0});
    DudePathFollower& behind = Rider(path, 10);
    ASSERT_EQ(followers.Followers().First()->value.Get(), &behind);

    const float expectedBehindX[] = {0.0f, 0.2f, 0.4f, 0.6f};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        followers.Step(Step);
        EXPECT_NEAR(PositionOf(front).x, 0.7f + 0.2f * static_cast<float>(step), 1e-5f);
        EXPECT_NEAR(PositionOf(behind).x, expectedBehindX[step], 1e-5f);
    }
}

TEST_F(DudePathFollowerSystemTest, RiderNeverPassesTheOneInFront) {
    const auto path = Line({{0, 0}, {10, 0}});
    DudePathFollower& front = Rider(path, 1, 1.0f);
    front.transform().SetPosition({1, 0, 0});
    DudePathFollower& behind = Rider(path, 10, 2.0f);  // recorded ahead of the front one
    behind.transform().SetPosition({2, 0, 0});
    followers.Step(Step);
    EXPECT_NEAR(PositionOf(behind).x, 2.0f, 1e-6f);
}

TEST_F(DudePathFollowerSystemTest, RiderWalksAcrossWayPointsThenLandsOnTheNextFreeSlot) {
    const auto path = Line({{0, 0}, {0.3f, 0}, {0.3f, -1.0f}});
    DudePathFollower& rider = Rider(path, 10);
    target->arrivedDudeNumber = 2;
    target->arrivedDudeNumberCounter = 2;

    followers.Step(Step);
    followers.Step(Step);
    EXPECT_EQ(rider.pathPos.currentWayPointIdx, 1);
    EXPECT_VEC2_NEAR(stage::Vector2(0.3f, -0.1f), PositionOf(rider), 1e-5f);

    int steps = 2;
    while (!rider.completed && steps < 20) {
        followers.Step(Step);
        ++steps;
    }
    ASSERT_TRUE(rider.completed);
    // Drawn at the end for one step, landed in the next.
    EXPECT_VEC2_NEAR(path->wayPoints.back(), PositionOf(rider), 1e-6f);
    EXPECT_EQ(rider.dude->Mode(), DudeView::DudeMode::Sliding);
    followers.Step(Step);

    EXPECT_TRUE(followers.AllFollowersCompleted());
    EXPECT_EQ(rider.node, nullptr);
    EXPECT_EQ(rider.dude->Mode(), DudeView::DudeMode::Waiting);
    EXPECT_EQ(target->arrivedDudeNumber, 3);
    EXPECT_EQ(target->arrivedDudeNumberCounter, 3);
    EXPECT_TRUE(rider.dude->placementRoutine);
    RunFrames(14);
    EXPECT_FALSE(rider.dude->placementRoutine);
    EXPECT_VEC2_NEAR(target->GetDudePos(2), PositionOf(rider), 0.01f);
}

// A rider whose dude was killed, or is gone, leaves the line without landing.
TEST_F(DudePathFollowerSystemTest, DeadRidersAreDroppedWithoutLanding) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "killed");
        const auto path = Line({{0, 0}, {0.1f, 0}});
        DudePathFollower& rider = Rider(path, 10);
        followers.Step(Step);
        ASSERT_TRUE(rider.completed);
        if (destroy) {
            stage::Destroy(rider.object());
            RunFrames(1);
        } else {
            rider.dude->killed = true;
        }
        followers.Step(Step);
        EXPECT_TRUE(followers.AllFollowersCompleted());
        EXPECT_EQ(target->arrivedDudeNumber, 0);
        EXPECT_EQ(target->arrivedDudeNumberCounter, 0);
        EXPECT_EQ(target->pitchCounter, 0);  // no arrival sound either
    }
}

TEST_F(DudePathFollowerSystemTest, SlotsNewRidersBehindTheirClosestFrontNeighbour) {
    const auto path = Line({{0, 0}, {10, 0}});
    DudePathFollower& far = Rider(path, 10, 6.0f);
    DudePathFollower& near = Rider(path, 10, 3.0f);
    EXPECT_EQ(followers.GetClosestFrontNeighbor(*path, {2.0f, 0}), &near);
    EXPECT_EQ(followers.GetClosestFrontNeighbor(*path, {4.0f, 0}), &far);
    EXPECT_EQ(followers.GetClosestFrontNeighbor(*path, {7.0f, 0}), nullptr);

    Dude& extra = *controller->AddDudeLast(nullptr, 0);
    extra.pathFollower->Setup(target, path, 10);
    extra.pathFollower->pathPos.distanceToCurrentWayPoint = 4.0f;
    followers.AddBefore(far, *extra.pathFollower);
    EXPECT_VEC2_NEAR(stage::Vector2(4, 0), PositionOf(extra), 1e-6f);
    EXPECT_EQ(far.node->Previous(), extra.pathFollower->node);
    EXPECT_EQ(near.node->Next(), extra.pathFollower->node);

    followers.ChangeDudeSpeeds(20);
    EXPECT_FLOAT_EQ(near.speed, 20.0f);
    EXPECT_FLOAT_EQ(extra.pathFollower->speed, 20.0f);
    followers.Remove(near);
    EXPECT_EQ(followers.Followers().Count(), 2);
}

// Down a rock's face the rider's body is drawn leaning out from the rock while the rider itself
// stays on the rope; once it has landed the body stands on its place again.
TEST_F(DudePathFollowerSystemTest, RidersDownARockFaceLeanOutFromItUntilTheyLand) {
    stage::Object& rockObject = stage::Object::Create("Rock");
    ASSERT_TRUE(rockObject.AddComponent<Shape2D>().SetOutline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    followers.FindRocks();
    const auto path = Line({{2.1f, 2.5f}, {2.1f, -1.5f}});
    DudePathFollower& rider = Rider(path, 10);
    const stage::Transform& body = rider.dude->view->dudeSpriteRender->transform();

    for (int i = 0; i < 5; ++i) {
        followers.Step(Step);
    }
    EXPECT_VEC2_NEAR(stage::Vector2(2.1f, 1.5f), PositionOf(rider), 1e-5f);
    EXPECT_VEC2_NEAR(stage::Vector2(0.2f, 0), body.localPosition().xy(), 1e-5f);
    EXPECT_VEC2_NEAR(stage::Vector2(0.2f, 0), rider.dude->view->BodyOffset(), 1e-5f);

    while (!followers.AllFollowersCompleted()) {
        followers.Step(Step);
    }
    EXPECT_EQ(rider.dude->Mode(), DudeView::DudeMode::Waiting);
    EXPECT_VEC2_NEAR(stage::Vector2::zero(), body.localPosition().xy(), 1e-6f);
}

// Rocks stand still most of the time and their outlines are reused; a rock that moved or took
// another outline since the last step is leant out from as it stands now.
TEST_F(DudePathFollowerSystemTest, RidersLeanOutFromARockAsItStandsNow) {
    Shape2D& rock = stage::Object::Create("Rock").AddComponent<Shape2D>();
    ASSERT_TRUE(rock.SetOutline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    followers.FindRocks();
    DudePathFollower& rider = Rider(Line({{2.1f, 1.8f}, {2.1f, -1.5f}}), 1);
    const struct {
        const char* change;
        std::function<void()> make;
        float lean;
    } changes[] = {
        {"beside the rock", [] {}, 0.2f},
        {"the rock moved right",
         [&] {
             rock.transform().SetPosition({0.1f, 0, 0});
         },
         0.3f},
        {"its outline narrowed",
         [&] {
             ASSERT_TRUE(rock.SetOutline({{0, 0}, {1.9f, 0}, {1.9f, 2}, {0, 2}}));
         },
         0.2f},
        {"the rock moved away",
         [&] {
             rock.transform().SetPosition({-10, 0, 0});
         },
         0.0f},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        change.make();
        for (int i = 0; i < 3; ++i) {
            followers.Step(Step);
        }
        EXPECT_VEC2_NEAR(stage::Vector2(change.lean, 0), rider.dude->view->BodyOffset(), 1e-5f);
    }
}

}  // namespace
