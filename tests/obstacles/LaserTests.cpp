/*
 * Checks what a laser's beam hits and how far it is drawn. Each system step casts the beam anew,
 * kills at most one rider and sets the end of the line, which the tests read through BeamEnd.
 */
#include "HazardWorld.h"
#include "obstacles/Laser.h"
#include "obstacles/LaserSystem.h"

using stage::Vector2;

// A laser at the origin beaming straight up.
class LaserTest : public HazardWorld {
protected:
    void SetUp() override {
        HazardWorld::SetUp();
        laser = &Place<Laser>("Laser", {0.0f, 0.0f});
        system.Init(*controller);
    }
    Vector2 BeamEnd() const { return laser->lineRenderer->GetPosition(1).xy(); }

    Laser* laser = nullptr;
    LaserSystem system;
};

TEST_F(LaserTest, TheBeamKillsTheFirstRiderItMeetsOnePerStep) {
    // The farther rider is listed first, so the nearer one cannot be chosen merely by its place in
    // the list.
    std::vector<Dude*> dudes = MakeRiders(*controller, {{0.0f, 6.0f}, {0.0f, 3.0f}});
    system.Step(Step);
    EXPECT_TRUE(dudes[1]->killed) << "the nearer rider";
    EXPECT_FALSE(dudes[0]->killed) << "behind it";
    EXPECT_NEAR(BeamEnd().x, 0.0f, 1e-5f);
    EXPECT_LT(BeamEnd().y, 3.0f);
    system.Step(Step);
    EXPECT_TRUE(dudes[0]->killed) << "the one behind, once the first is gone";
}

TEST_F(LaserTest, AShapeStopsTheBeamAndShieldsTheRiderBehindIt) {
    Wall({0.0f, 2.0f}, {2.0f, 0.5f});
    Dude& rider = *MakeRiders(*controller, {{0.0f, 5.0f}})[0];
    system.Step(Step);
    EXPECT_FALSE(rider.killed);
    EXPECT_NEAR(BeamEnd().y, 1.75f, 1e-4f);
}

TEST_F(LaserTest, NothingInTheWayDrawsTheFullRange) {
    system.Step(Step);
    // The range counts from laserStartPoint, not from the origin of the laser object.
    EXPECT_NEAR(BeamEnd().y, laser->laserStartPoint->position().y + Laser::Range, 1e-3f);
}

TEST_F(LaserTest, ASwitchedOffLaserHidesItsBeamAndHarmsNobody) {
    Dude& rider = *MakeRiders(*controller, {{0.0f, 3.0f}})[0];
    laser->DeactivateObstacle();
    system.Step(Step);
    EXPECT_FALSE(rider.killed);
    EXPECT_FALSE(laser->lineRenderer->enabled());
    EXPECT_FALSE(laser->onLook->activeSelf());
    laser->ActivateObstacle();
    // Switching on shows the line at once, before the next system step.
    EXPECT_TRUE(laser->lineRenderer->enabled());
    system.Step(Step);
    EXPECT_TRUE(rider.killed);
}
