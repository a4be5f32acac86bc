/*
 * Checks how placed shapes become a numbered list of rope corners, and how that list answers
 * lookups and corner searches. CreateNodeList moves the shapes' corners into the world and numbers
 * them in order, merging those that fall into the same cell of a thousandth of a unit; the tests
 * read the result back through GetNode. The search tests fill a list straight from positions with
 * AddPolygon and run once by scan and once through the index, which have to agree.
 */
#include "rope/NodeList.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "rope/RopeData.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

namespace {

Shape2DGeometry Shape(std::vector<Vector2> points) {
    return Shape2DGeometry::Create("test", std::move(points), std::nullopt).value();
}

TEST(NodeListTests, ShapesTouchingAtACornerShareOneNodeOwnedByTheFirst) {
    const Shape2DGeometry first = Shape({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const Shape2DGeometry second = Shape({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ShapePose moved;
    moved.position = {1, 1, 0};
    const PlacedShape shapes[] = {{&first, ShapePose{}}, {&second, moved}};
    const NodeList list = NodeList::CreateNodeList(shapes);

    // Eight corners give seven nodes: the second square's corner 0 lands on (1, 1), already node
    // 2, so its corners 1 to 3 take ids 4 to 6.
    const Vector2 expected[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 1}, {2, 2}, {1, 2}};
    ASSERT_EQ(list.Count(), 7);
    for (int id = 0; id < 7; ++id) {
        EXPECT_EQ(list.GetNode(id).id, id);
        EXPECT_TRUE(list.GetNode(id).pos.Equals(expected[id])) << id;
    }
    // The shared corner keeps the first shape's normal, and the second shape's corners keep
    // their own (unrotated, so unchanged) normals.
    EXPECT_TRUE(list.GetNode(2).surfaceNormal.Equals(first.Normals()[2]));
    EXPECT_TRUE(list.GetNode(4).surfaceNormal.Equals(second.Normals()[1]));
}

TEST(NodeListTests, CornerNormalsTurnWithTheirShape) {
    const Shape2DGeometry square = Shape({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    ShapePose turned;
    turned.rotation = stage::Quaternion::Euler(0, 0, 45);
    const PlacedShape shapes[] = {{&square, turned}};
    const NodeList list = NodeList::CreateNodeList(shapes);
    // Corner 0's outward normal (-1, -1)/sqrt2 turned by 45 degrees points straight down; each
    // normal still points from the shape's centre out through its corner.
    EXPECT_NEAR(list.GetNode(0).surfaceNormal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(list.GetNode(0).surfaceNormal.y, -1.0f, 1e-6f);
    for (int id = 0; id < 4; ++id) {
        const Node& node = list.GetNode(id);
        // The square is centred on the origin, so a corner's normalized position is its outward
        // direction, and two unit vectors have a dot product of 1 when they agree.
        EXPECT_NEAR(Vector2::Dot(node.surfaceNormal, node.pos.normalized()), 1.0f, 1e-5f) << id;
    }
}

struct CellCase {
    float x1;
    float x2;
    bool merged;
};

// Asking past either end is an error in every build, never a read outside the list.
TEST(NodeListTests, IndexesPastTheEndThrowOutOfRange) {
    const Shape2DGeometry square = Shape({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const PlacedShape shapes[] = {{&square, ShapePose{}}};
    const NodeList list = NodeList::CreateNodeList(shapes);
    RopeData rope({0, 2}, list.Copy());
    rope.AddNode(1);  // positions 0 (the anchor) and 1
    const std::function<void()> cases[] = {
        [&] { list.GetNode(-1); },
        [&] { list.GetNode(list.Count()); },
        [&] { rope.GetPos(-1); },
        [&] { rope.GetPos(rope.PosCount()); },
        [&] { rope.LinePoint(rope.PosCount(), 1.0f); },
        [&] {
            // The first call takes off the one node added above; the second meets a rope without
            // nodes and has to throw.
            rope.RemoveLastNode();
            rope.RemoveLastNode();  // nothing left to remove
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_THROW(cases[i](), std::out_of_range) << "case " << i;
    }
    EXPECT_NO_THROW(list.GetNode(list.Count() - 1));
}

TEST(NodeListTests, CornersMergeByTruncatedThousandths) {
    const CellCase cases[] = {
        {-0.0005f, 0.0005f, true},    // both truncate toward zero into cell 0
        {0.0009f, 0.0011f, false},    // 0.2 thousandths apart, but cells 0 and 1
        {-0.0011f, -0.0009f, false},  // cells -1 and 0
        {0.0011f, 0.0019f, true},    {3.0004f, 3.0001f, true},
    };
    for (const CellCase& c : cases) {
        // Two triangles whose first corners differ only in x; the rest lie far apart.
        const Shape2DGeometry first = Shape({{c.x1, 0}, {10, 0}, {10, 10}});
        const Shape2DGeometry second = Shape({{c.x2, 0}, {-10, 0}, {-10, -10}});
        const PlacedShape shapes[] = {{&first, ShapePose{}}, {&second, ShapePose{}}};
        const NodeList list = NodeList::CreateNodeList(shapes);
        // Six corners go in, and one node fewer comes out when the two first corners share a cell.
        EXPECT_EQ(list.Count(), c.merged ? 5 : 6) << c.x1 << " and " << c.x2;
        EXPECT_TRUE(list.GetNode(0).pos.Equals({c.x1, 0}));
    }
}

TEST(NodeListTests, CopiesShareTheNodesAndTheirState) {
    NodeList list;
    const Vector2 positions[] = {{0, 0}, {1, 0}};
    const Vector2 normals[] = {{0, -1}, {1, 0}};
    list.AddPolygon(positions, normals);
    // The copy refers to the same nodes, so a mark or normal set through it shows in the original,
    // even though the copy is const, and a reset through the original clears the copy's mark.
    const NodeList copy = list.Copy();
    copy.MarkProcessed(1);
    copy.GetNode(0).normals.push_back({0, 1});
    EXPECT_TRUE(list.GetNode(1).processed);
    EXPECT_EQ(list.GetNode(0).normals.size(), 1u);
    list.ResetProcessed();
    EXPECT_FALSE(copy.GetNode(1).processed);
}

// The corner search must give the same answers with and without the index.
class CornerSearchTests : public testing::TestWithParam<CornerSearch> {
protected:
    // The index is built after the corners are added, so that it covers them. The normals are all
    // zero, as these tests are about positions.
    NodeList Nodes(std::vector<Vector2> positions) const {
        NodeList list;
        list.AddPolygon(positions, std::vector<Vector2>(positions.size()));
        if (GetParam() == CornerSearch::Index) {
            list.BuildCornerIndex();
        }
        return list;
    }
};

// One sweep over corners whose ids are their places in `nodes`. A lastNodeId of -1 rules out no
// corner, and an expected -1 means none is found.
struct SweepCase {
    const char* name;
    std::vector<Vector2> nodes;
    int lastNodeId;
    int processed;  // -1 for none
    int expected;
};

// The rope pivots at (0, 0) and its end sweeps from (4, 0) to (0, 4).
TEST_P(CornerSearchTests, FirstSweptCorner) {
    // Corners on the triangle's edges count as swept: (2, 2) lies on the line from (4, 0) to (0,
    // 4). Seen from the pivot, (3, 0.5) is about 9 degrees from the old rope and (1, 2) about 63,
    // so id 1 wins although it is listed second.
    const SweepCase cases[] = {
        {"a corner on the old rope line", {{2, 0}}, -1, -1, 0},
        {"a corner on the end's path", {{2, 2}}, -1, -1, 0},
        {"a corner on the pivot", {{0, 0}}, -1, -1, 0},
        {"outside the sweep", {{3, 3}, {-1, 1}, {1, -0.01f}}, -1, -1, -1},
        {"the smaller angle first", {{1, 2}, {3, 0.5f}}, -1, -1, 1},
        {"the same direction: the nearer first", {{3, 0}, {1, 0}, {2, 0}}, -1, -1, 1},
        {"the same corner twice: the lower id", {{1, 1}, {1, 1}}, -1, -1, 0},
        {"never the last wrapped corner", {{3, 0.5f}, {1, 2}}, 0, -1, 1},
        {"never a processed corner", {{3, 0.5f}, {1, 2}}, -1, 0, 1},
    };
    for (const SweepCase& c : cases) {
        const NodeList list = Nodes(c.nodes);
        if (c.processed >= 0) {
            list.MarkProcessed(c.processed);
        }
        EXPECT_EQ(list.GetNodesInsideTriangle({0, 0}, {4, 0}, {0, 4}, c.lastNodeId), c.expected)
            << c.name;
    }
}

TEST_P(CornerSearchTests, ADegenerateSweepFindsNothing) {
    const NodeList list = Nodes({{1, 0}, {2, 0}});
    // All three points lie on the x axis, so the triangle has no area and even corners on the rope
    // line are not reported.
    EXPECT_EQ(list.GetNodesInsideTriangle({0, 0}, {3, 0}, {1.5f, 0}, -1), -1);
    // Moving the end by 0.00001 sweeps an area of 0.000015, which still counts as no sweep.
    EXPECT_EQ(list.GetNodesInsideTriangle({0, 0}, {3, 0}, {3, 0.00001f}, -1), -1);
}

// Runs the CornerSearchTests once per search and ends their names in Scan or Index, so a failure
// tells which search gave the wrong answer.
INSTANTIATE_TEST_SUITE_P(BothSearches, CornerSearchTests,
                         testing::Values(CornerSearch::Scan, CornerSearch::Index),
                         [](const testing::TestParamInfo<CornerSearch>& param) {
                             return param.param == CornerSearch::Scan ? "Scan" : "Index";
                         });

}  // namespace
