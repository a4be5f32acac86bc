#include "PhysicsTest.h"
#include "platform/physics/BuoyancyEffector2D.h"

namespace {

using stage::Physics2D;

class BuoyancyEffector2DTest : public PhysicsTest {};

// Water 4 deep whose surface is at y = 0; a crate of area 1 and mass 1 in a fluid of density 2
// floats half under, so its centre settles on the surface.
TEST_F(BuoyancyEffector2DTest, ABodyFloatsWhereItsWeightMeetsTheLiftAndSinksWithoutTheEffector) {
    for (bool effectorOn : {true, false}) {
        Physics2D::SetGravity({0, -10});
        auto& water = Box("water", {0, 1}, {10, 4});
        water.SetIsTrigger(true);
        water.SetOffset({0, -3});  // the volume runs from y = -4 to 0
        auto& buoyancy = water.object().AddComponent<stage::BuoyancyEffector2D>();
        buoyancy.SetSurfaceLevel(-1);
        buoyancy.SetDensity(2);
        buoyancy.SetLinearDrag(5);
        buoyancy.SetEnabled(effectorOn);
        auto& crate = Box("crate", {0, 1}, {1, 1});
        auto& body = Body(crate, stage::RigidbodyType2D::Dynamic);
        for (int i = 0; i < 400; ++i) {
            Physics2D::Simulate(Step);
        }
        if (effectorOn) {
            EXPECT_NEAR(crate.transform().position().y, 0.0f, 0.05f);
            EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
        } else {
            EXPECT_LT(crate.transform().position().y, -10.0f);
        }
        stage::World::DestroyImmediate(water.object());
        stage::World::DestroyImmediate(crate.object());
    }
}

}  // namespace
