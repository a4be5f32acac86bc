/*
 * Checks arrow shooters in two stages: a shooter stepped alone and read through its Shoot flag,
 * then the system that launches and flies its arrows. The flight tests share one shooter at the
 * origin, take an arrow from FirstArrow and let time pass with Fly, which alternates system steps
 * and engine frames. They switch the shooter off before time goes on, so that no second arrow
 * upsets the counts.
 */
#include <nlohmann/json.hpp>

#include "HazardWorld.h"
#include "dudes/DudeDetachablePart.h"
#include "obstacles/Arrow.h"
#include "obstacles/ArrowShooter.h"
#include "obstacles/ArrowShooterSystem.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Physics2D.h"

using stage::Vector2;

class ArrowShooterTest : public HazardWorld {
protected:
    // Shoot is read after every Step. A shot counts once because the flag is down again on the
    // next step that does not fire.
    static int Shots(ArrowShooter& shooter, float deltaTime, int steps) {
        int shots = 0;
        for (int i = 0; i < steps; ++i) {
            shooter.Step(deltaTime);
            shots += shooter.Shoot ? 1 : 0;
        }
        return shots;
    }
};

TEST_F(ArrowShooterTest, ShotsFallOnePeriodApartOnAverageWithTheOvershootCarried) {
    auto& shooter = Place<ArrowShooter>("ArrowShooter", {0.0f, 0.0f});
    shooter.shootPeriod = 1.0f;
    // This first shot stays outside the count below, which covers 100 x 0.3 s, or 30 periods.
    shooter.Step(0.3f);
    EXPECT_TRUE(shooter.Shoot) << "the first active step fires";
    // Steps of 0.3 s over 30 s: losing the overshoot would fire only every fourth step (25).
    EXPECT_EQ(Shots(shooter, 0.3f, 100), 30);
}

TEST_F(ArrowShooterTest, AnInactiveShooterHoldsFireAndShootsAtOnceWhenSwitchedOn) {
    auto& shooter = Place<ArrowShooter>("ArrowShooter", {0.0f, 0.0f});
    shooter.Step(Step);
    shooter.Step(Step);
    EXPECT_FALSE(shooter.Shoot);
    shooter.DeactivateObstacle();
    EXPECT_EQ(Shots(shooter, Step, 200), 0);
    // The timer rests at 0 through the idle steps, so no wait is left over when the shooter is
    // switched on.
    EXPECT_EQ(shooter.timer, 0.0f);
    shooter.ActivateObstacle();
    shooter.Step(Step);
    EXPECT_TRUE(shooter.Shoot);
}

TEST_F(ArrowShooterTest, TheShooterIsStretchedRightAfterAShotAndRelaxesTowardsTheNext) {
    auto& shooter = Place<ArrowShooter>("ArrowShooter", {0.0f, 0.0f});
    shooter.shootPeriod = 1.0f;
    shooter.Step(0.1f);  // fires; 0.9 s to the next shot
    // The stretch is 0.2 times the share of the period still to wait: with 0.9 left the sprite is
    // 0.82 wide and 1.18 tall, with 0.1 left it is 1.02 tall.
    EXPECT_NEAR(shooter.spriteTransform->localScale().x, 1.0f - 0.2f * 0.9f, 1e-5f);
    EXPECT_NEAR(shooter.spriteTransform->localScale().y, 1.0f + 0.2f * 0.9f, 1e-5f);
    shooter.Step(0.8f);
    EXPECT_NEAR(shooter.spriteTransform->localScale().y, 1.0f + 0.2f * 0.1f, 1e-5f);
}

TEST_F(ArrowShooterTest, APeriodOfZeroOrLessIsRefusedAtLoad) {
    for (const float period : {0.0f, -1.0f}) {
        const nlohmann::json document = {
            {"objects",
             {{{"id", "badShooter"},
               {"template", "templates/ArrowShooter"},
               {"components", {{{"type", "ArrowShooter"}, {"shootPeriod", period}}}}}}}};
        EXPECT_FALSE(stage::SceneLoader::Load(document, "shooters.json"));
        ASSERT_FALSE(errors.empty());
        // The list is not cleared between the two periods, so back() is read to get the newest
        // message.
        EXPECT_NE(errors.back().find("badShooter"), std::string::npos) << errors.back();
        EXPECT_NE(errors.back().find("shootPeriod"), std::string::npos) << errors.back();
    }
}

// A shooter at the origin fires straight up; the system flies its arrows.
class ArrowFlightTest : public HazardWorld {
protected:
    void SetUp() override {
        HazardWorld::SetUp();
        shooter = &Place<ArrowShooter>("ArrowShooter", {0.0f, 0.0f});
        system.Init(*controller);
    }
    // A shooter fires on its first active step, so one system step is enough. The arrow returned
    // has already aged by that step.
    Arrow& FirstArrow() {
        system.Step(Step);
        EXPECT_EQ(system.FlyingArrows().size(), 1u);
        return *system.FlyingArrows().front();
    }
    void Fly(int steps) {
        for (int i = 0; i < steps; ++i) {
            system.Step(Step);
            RunFrames(1);
        }
    }

    ArrowShooter* shooter = nullptr;
    ArrowShooterSystem system;
};

TEST_F(ArrowFlightTest, AnArrowLeavesTheArrowPointAlongItsUpAndGoesAfterItsLife) {
    shooter->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // fires towards -x
    Arrow& arrow = FirstArrow();
    // The Ref turns false once the arrow is destroyed, whereas the plain reference must not be
    // used after that.
    const stage::Ref<Arrow> flying(&arrow);
    EXPECT_FLOAT_EQ(arrow.lifeTime, ArrowShooterSystem::ArrowLifeTime - Step);
    EXPECT_NEAR(arrow.transform().eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_VEC2_NEAR(Vector2(-arrow.speed, 0.0f), arrow.vel, 1e-3f);
    EXPECT_LT(PositionOf(arrow).x, -0.45f);
    shooter->DeactivateObstacle();
    // Counting the step in FirstArrow, the arrow has lived 249 steps here and 251 after the next
    // call, so its life ends in between.
    Fly(248);
    EXPECT_TRUE(flying);
    Fly(2);
    EXPECT_FALSE(flying);
}

TEST_F(ArrowFlightTest, APlainArrowBurstsOnAShapeKillingTheRidersNearIt) {
    Wall({0.0f, 4.0f}, {4.0f, 0.5f});
    // The arrow comes up at x = 0 and meets the underside of the wall at 4 - 0.25 = 3.75. The
    // riders stand 0.6 and 3 units to the side of its path.
    std::vector<Dude*> dudes = MakeRiders(*controller, {{0.6f, 4.0f}, {3.0f, 4.0f}});
    const stage::Ref<Dude> near(dudes[0]);
    const stage::Ref<Dude> far(dudes[1]);
    Arrow& arrow = FirstArrow();
    const stage::Ref<Arrow> stuck(&arrow);
    shooter->DeactivateObstacle();
    Fly(15);
    // A burst arrow is off the flying list while its object lives on with the sprite hidden, until
    // the longer wait below is over.
    EXPECT_TRUE(system.FlyingArrows().empty());
    EXPECT_FALSE(near) << "within the blast";
    EXPECT_TRUE(far) << "out of the blast";
    EXPECT_FALSE(arrow.arrowSpriteRenderer->enabled());
    EXPECT_TRUE(stuck) << "it stays a while where it hit";
    Fly(151);
    EXPECT_FALSE(stuck);
}

TEST_F(ArrowFlightTest, AnImpalingArrowCarriesEveryBodyItRunsThrough) {
    shooter->arrowTemplate = stage::Template("templates/ImpaleArrow");
    std::vector<Dude*> dudes = MakeRiders(*controller, {{0.0f, 3.0f}, {0.0f, 5.0f}});
    // The parts are fetched before the flight, since the controller no longer holds the dudes
    // afterwards.
    DudeDetachablePart* bodies[] = {dudes[0]->dudeDetachablePart.Get(),
                                    dudes[1]->dudeDetachablePart.Get()};
    Arrow& arrow = FirstArrow();
    shooter->DeactivateObstacle();
    Fly(40);
    ASSERT_EQ(system.FlyingArrows().size(), 1u) << "it flies on";
    EXPECT_EQ(controller->dudes.Count(), 0);
    for (DudeDetachablePart* body : bodies) {
        // A carried body hangs under the arrow's transform and has no rigidbody of its own, so it
        // moves with the arrow and not by physics.
        EXPECT_EQ(body->transform().parent(), &arrow.transform());
        EXPECT_EQ(body->GetComponent<stage::Rigidbody2D>(), nullptr);
    }
    EXPECT_GT(PositionOf(arrow).y, 10.0f);
}

TEST_F(ArrowFlightTest, ADudeTouchingTheShooterDies) {
    Dude& rider = *MakeRiders(*controller, {{0.0f, 0.5f}})[0];
    shooter->DeactivateObstacle();
    // Physics runs first so that the overlap of rider and shooter is known when the system steps.
    // The touch flag is down again once that step is over.
    stage::Physics2D::Simulate(Step);
    system.Step(Step);
    EXPECT_TRUE(rider.killed);
    EXPECT_FALSE(shooter->collidingWidthDude);
}
