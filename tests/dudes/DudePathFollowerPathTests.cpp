#include <gtest/gtest.h>

#include <stdexcept>

#include "dudes/DudePathFollowerPath.h"
#include "dudes/DudeWorld.h"

namespace {

// Segments of 3 (along x), 4 (along y) and 0.
DudePathFollowerPath Corner() {
    return DudePathFollowerPath({{0, 0}, {3, 0}, {3, 4}, {3, 4}});
}

TEST(DudePathFollowerPathTest, SegmentsKnowTheirDirectionAndLength) {
    const DudePathFollowerPath path = Corner();
    EXPECT_EQ(path.lengths, (std::vector<float>{3, 4, 0}));
    EXPECT_VEC2_NEAR(stage::Vector2(1, 0), path.directions[0], 1e-6f);
    EXPECT_VEC2_NEAR(stage::Vector2(0, 1), path.directions[1], 1e-6f);
    EXPECT_VEC2_NEAR(stage::Vector2(0, 0), path.directions[2], 0.0f);
    EXPECT_VEC2_NEAR(stage::Vector2(3, 2.5f), path.GetPos({2.5f, 1}), 1e-6f);
}

// The last way point starts no segment: asking there is an error in every build.
TEST(DudePathFollowerPathTest, GetPosOnOrPastTheLastWayPointThrows) {
    const DudePathFollowerPath path = Corner();
    EXPECT_NO_THROW(path.GetPos({0.0f, 2}));
    EXPECT_THROW(path.GetPos({0.0f, 3}), std::out_of_range);
    EXPECT_THROW(path.GetPos({0.0f, -1}), std::out_of_range);
}

TEST(DudePathFollowerPathTest, SignedDistanceAcrossSegments) {
    const DudePathFollowerPath path = Corner();
    const struct {
        DudePathFollowerPosition from;
        DudePathFollowerPosition to;
        float distance;
    } cases[] = {
        {{1, 0}, {2, 0}, 1},   // same segment, ahead
        {{2, 0}, {1, 0}, -1},  // same segment, behind
        {{1, 0}, {1, 1}, 3},   // into the next segment
        {{1, 1}, {1, 0}, -3},  // back into the previous one
        {{0, 0}, {4, 1}, 7},   // to the end of the second segment
        {{0, 0}, {0, 3}, 7},   // to the last way point
        {{0.5f, 1}, {0, 3}, 3.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.currentWayPointIdx << "+" << c.from.distanceToCurrentWayPoint
                     << " -> " << c.to.currentWayPointIdx << "+" << c.to.distanceToCurrentWayPoint);
        EXPECT_NEAR(path.SignedDistance(c.from, c.to), c.distance, 1e-5f);
    }
    EXPECT_FLOAT_EQ(path.SignedLength(0, 2), 7.0f);
    EXPECT_FLOAT_EQ(path.SignedLength(2, 0), -7.0f);
    EXPECT_FLOAT_EQ(path.SignedLength(1, 9), 4.0f);  // capped at the last segment
}

TEST(DudePathFollowerPathTest, MovingTheLastWayPointKeepsTheLastSegment) {
    DudePathFollowerPath path({{0, 0}, {0, -4}});
    path.SetLastWayPoint({0, -3});
    EXPECT_VEC2_NEAR(stage::Vector2(0, -3), path.wayPoints.back(), 0.0f);
    EXPECT_FLOAT_EQ(path.lengths[0], 4.0f);
}

}  // namespace
