#include "dudes/RiderLean.h"

#include <gtest/gtest.h>

#include <vector>

#include "dudes/DudeWorld.h"

namespace {

using stage::Vector2;

// A 2 x 2 rock with its lower left corner at the origin, and a rider's body (its collider): half a
// unit wide, hanging from 0.125 to 0.875 below the rope.
const RiderLean::Rock Block(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
constexpr stage::Rect Body{-0.25f, -0.875f, 0.5f, 0.75f};

TEST(RiderLean, LeansOutFromTheFaceTheRopeRunsAlong) {
    struct Case {
        const char* what;
        Vector2 ropePoint;
        Vector2 direction;
        Vector2 lean;
    };
    const Case cases[] = {
        {"down the right face", {2.1f, 1.0f}, {0, -1}, {0.2f, 0}},
        {"up the right face", {2.1f, 1.0f}, {0, 1}, {0.2f, 0}},
        {"down the left face", {-0.1f, 1.5f}, {0, -1}, {-0.2f, 0}},
        {"along the top", {1.0f, 2.1f}, {1, 0}, {0, 0.825f}},
        {"under the bottom", {1.0f, -0.1f}, {1, 0}, {0, 0}},
        {"in open air beside it", {2.3f, 1.0f}, {0, -1}, {0, 0}},
        {"through it, too deep to be a face", {1.0f, 1.0f}, {0, -1}, {0, 0}},
        {"without a direction", {2.1f, 1.0f}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_VEC2_NEAR(c.lean, RiderLean::AwayFromRock(c.ropePoint, c.direction, Body, Block),
                         1e-5f);
    }
}

// Down a slanted face the lean is across the rope, and the leaning body is clear of the rock.
TEST(RiderLean, ASlantedFaceIsClearedAcrossTheRope) {
    const RiderLean::Rock wedge(std::vector<Vector2>{{0, 0}, {2, 0}, {0, 4}});
    const Vector2 down = Vector2(2, -4).normalized();
    const Vector2 ropePoint = Vector2(1, 2) + Vector2(4, 2).normalized() * 0.05f;
    const Vector2 lean = RiderLean::AwayFromRock(ropePoint, down, Body, wedge);
    ASSERT_GT(lean.magnitude(), 0.1f);
    EXPECT_NEAR(Vector2::Dot(lean, down), 0.0f, 1e-5f);
    EXPECT_GT(Vector2::Dot(lean, Vector2(4, 2)), 0.0f);  // outwards
    EXPECT_VEC2_NEAR(Vector2::zero(), RiderLean::AwayFromRock(ropePoint + lean, down, Body, wedge),
                     1e-5f);
}

}  // namespace
