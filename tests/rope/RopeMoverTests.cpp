#include "rope/RopeMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

#include "rope/NodeList.h"
#include "rope/RopeData.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

namespace {

struct Corner {
    Vector2 pos;
    Vector2 surfaceNormal;
};

NodeList Corners(const std::vector<Corner>& corners) {
    std::vector<Vector2> positions;
    std::vector<Vector2> normals;
    for (const Corner& corner : corners) {
        positions.push_back(corner.pos);
        normals.push_back(corner.surfaceNormal.normalized());
    }
    NodeList list;
    list.AddPolygon(positions, normals);
    return list;
}

// A rope tied at `anchor` with its end at `end`, over `nodes`.
struct RopeFixture {
    RopeFixture(NodeList list, Vector2 anchor, Vector2 end)
        : nodes(list), data(anchor, list), mover(data, end, list) {}

    NodeList nodes;
    RopeData data;
    RopeMover mover;
};

TEST(RopeMoverTests, MovesBelowATenThousandthChangeNothing) {
    const struct {
        float step;
        bool moved;
    } cases[] = {{0.00009f, false}, {0.0001f, true}, {0.5f, true}};
    for (const auto& c : cases) {
        RopeFixture rope(NodeList(), {-5, 0}, {0, 0});
        rope.mover.MoveRope({c.step, 0});
        EXPECT_EQ(rope.mover.MovedFlag(), c.moved) << c.step;
        EXPECT_EQ(rope.mover.RopeNewEnd().Equals({c.step, 0}), c.moved) << c.step;
    }
}

TEST(RopeMoverTests, WithoutCornersTheRopeStaysStraight) {
    RopeFixture rope(NodeList(), {0, 0}, {3, 0});
    for (const Vector2 end : {Vector2(0, 3), Vector2(-3, 0), Vector2(0, -3), Vector2(3, 0)}) {
        rope.mover.MoveRope(end);
        EXPECT_EQ(rope.data.NodeCount(), 0);
        EXPECT_TRUE(rope.mover.RopeOldEnd().Equals(end));
    }
}

// The end sweeps from (4, 0) to (0, 4) about the anchor at (0, 0). Corner A (id 1) is nearer in
// angle to the old rope and is wrapped first; the rope then pivots at A and sweeps B (id 0).
struct TwoCornersTest : testing::Test {
    TwoCornersTest()
        : rope(Corners({{{1.5f, 1.5f}, {1, -1}}, {{0.9397f, 0.342f}, {1, -2}}}), {0, 0}, {4, 0}) {}
    RopeFixture rope;
};

TEST_F(TwoCornersTest, OneMoveWrapsBothInSweepOrder) {
    rope.mover.MoveRope({0, 4});
    EXPECT_EQ(rope.data.RopeNodes(), (std::vector<int>{1, 0}));
    // Each wrap normal points back to the side the rope swung in from.
    for (const int id : {0, 1}) {
        const Node& node = rope.nodes.GetNode(id);
        ASSERT_EQ(node.normals.size(), 1u);
        EXPECT_LT(Vector2::Dot(Vector2(0, 4) - node.pos, node.normals.back()), 0.0f);
        EXPECT_GT(Vector2::Dot(Vector2(4, 0) - node.pos, node.normals.back()), 0.0f);
    }
}

TEST_F(TwoCornersTest, SwingingBackReleasesBoth) {
    rope.mover.MoveRope({0, 4});
    rope.mover.MoveRope({4, 0});
    EXPECT_EQ(rope.data.NodeCount(), 0);
    EXPECT_TRUE(rope.nodes.GetNode(0).normals.empty());
    EXPECT_TRUE(rope.nodes.GetNode(1).normals.empty());
}

// Corner C at (2, 0), facing down. The rope from (0, 0) to (4, -1) swings up to (4, 1) and wraps
// C with the wrap normal (0, -1); the end then swings back down to (4, -below).
TEST(RopeMoverTests, ACornerIsReleasedOnlyMoreThanAThousandthPastIt) {
    const struct {
        float below;
        bool released;
    } cases[] = {
        {0.0f, false},  // exactly on the line through the anchor and the corner
        {0.0009f, false},
        {0.001f, true},  // 0.001f is above 0.001 once compared in double
        {0.0011f, true},
        // An end that is no number is never past the corner: the rope keeps its wrap.
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        RopeFixture rope(Corners({{{2, 0}, {0, -1}}}), {0, 0}, {4, -1});
        rope.mover.MoveRope({4, 1});
        ASSERT_EQ(rope.data.NodeCount(), 1);
        ASSERT_TRUE(rope.nodes.GetNode(0).normals.back().Equals({0, -1}));
        rope.mover.MoveRope({4, -c.below});
        EXPECT_EQ(rope.data.NodeCount(), c.released ? 0 : 1) << c.below;
    }
}

TEST(RopeMoverTests, AReleasedCornerIsWrappedAgainOnlyByTheNextMove) {
    RopeFixture rope(Corners({{{2, 0}, {0, -1}}}), {0, 0}, {4, -1});
    rope.mover.MoveRope({4, 1});
    // The rest of this move sweeps from the released corner itself, where it would be met first.
    rope.mover.MoveRope({4, -1});
    EXPECT_EQ(rope.data.NodeCount(), 0);
    rope.mover.MoveRope({4, 1});
    EXPECT_EQ(rope.data.RopeNodes(), (std::vector<int>{0}));
}

TEST(RopeMoverTests, ACornerMetAgainstItsOutwardNormalDoesNotHold) {
    // The same sweep as above, but the corner faces up: its wrap normal is turned round towards
    // the new end, so it is released straight away.
    RopeFixture rope(Corners({{{2, 0}, {0, 1}}}), {0, 0}, {4, -1});
    rope.mover.MoveRope({4, 1});
    EXPECT_EQ(rope.data.NodeCount(), 0);
    EXPECT_TRUE(rope.mover.MovedFlag());
}

// Squares standing upright (so that their corner normals hold in the world too), and a hook
// that keeps clear of them, as the hook's own movement makes it.
struct Block {
    Vector2 centre;
    float half = 0.0f;

    // Whether the segment comes within `margin` of the block (slab test on the grown box).
    bool Blocks(Vector2 a, Vector2 b, float margin) const {
        float enter = 0.0f;
        float leave = 1.0f;
        const float reach = half + margin;
        for (const auto& [from, delta, middle] :
             {std::tuple(a.x, b.x - a.x, centre.x), std::tuple(a.y, b.y - a.y, centre.y)}) {
            if (delta == 0.0f) {
                if (from < middle - reach || from > middle + reach) {
                    return false;
                }
                continue;
            }
            float t0 = (middle - reach - from) / delta;
            float t1 = (middle + reach - from) / delta;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        return enter <= leave;
    }
};

TEST(RopeMoverTests, ADragThatReturnsAlongItsPathLeavesTheRopeAsItStarted) {
    int checked = 0;
    int wrapping = 0;  // drags that wrapped at least one corner on the way out
    for (unsigned seed = 0; seed < 300; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Block> blocks;
        std::vector<Shape2DGeometry> shapes;
        for (int k = 0; k < 18; ++k) {
            const Block block{{unit(rng) * 16 - 8, unit(rng) * 16 - 8}, 0.2f + 0.6f * unit(rng)};
            blocks.push_back(block);
            const float h = block.half;
            shapes.push_back(
                Shape2DGeometry::Create("block", {{-h, -h}, {h, -h}, {h, h}, {-h, h}}, std::nullopt)
                    .value());
        }
        std::vector<PlacedShape> placed;
        for (size_t k = 0; k < shapes.size(); ++k) {
            ShapePose pose;
            pose.position = stage::Vector3(blocks[k].centre);
            placed.push_back({&shapes[k], pose});
        }
        const auto clear = [&blocks](Vector2 a, Vector2 b) {
            return std::none_of(blocks.begin(), blocks.end(),
                                [&](const Block& block) { return block.Blocks(a, b, 0.15f); });
        };
        const Vector2 anchor(unit(rng) * 20 - 10, unit(rng) * 20 - 10);
        std::vector<Vector2> drag = {{unit(rng) * 20 - 10, unit(rng) * 20 - 10}};
        if (!clear(anchor, drag[0])) {
            continue;
        }
        float heading = unit(rng) * 6.3f;
        for (int k = 0; k < 100; ++k) {
            heading += unit(rng) - 0.5f;
            const Vector2 next = drag.back() + Vector2(std::cos(heading), std::sin(heading)) *
                                                   (0.05f + 0.2f * unit(rng));
            if (clear(drag.back(), next)) {
                drag.push_back(next);
            } else {
                heading += 1.5f;
            }
        }

        const NodeList nodes = NodeList::CreateNodeList(placed);
        RopeFixture rope(nodes, anchor, drag[0]);
        int mostWrapped = 0;
        for (size_t k = 1; k < drag.size(); ++k) {
            rope.mover.MoveRope(drag[k]);
            mostWrapped = std::max(mostWrapped, rope.data.NodeCount());
        }
        wrapping += mostWrapped > 0 ? 1 : 0;
        for (size_t k = drag.size() - 1; k-- > 0;) {
            rope.mover.MoveRope(drag[k]);
        }
        ASSERT_EQ(rope.data.NodeCount(), 0) << "seed " << seed;
        for (int id = 0; id < nodes.Count(); ++id) {
            ASSERT_TRUE(nodes.GetNode(id).normals.empty()) << "seed " << seed << ", node " << id;
        }
        ++checked;
    }
    EXPECT_GT(checked, 80);
    EXPECT_GT(wrapping, 40);
}

}  // namespace
