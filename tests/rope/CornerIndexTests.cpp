#include "rope/CornerIndex.h"

#include <gtest/gtest.h>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/core/math/Quaternion.h"
#include "rope/NodeList.h"
#include "rope/RopeData.h"
#include "rope/RopeMover.h"
#include "rope/Shape2DGeometry.h"

using stage::Vector2;

namespace {

// A random level: shapes on a lattice (exact collinear corners and ties, on whole or on tenth
// coordinates that floats cannot hold exactly, near the origin or far from it) or free convex
// polygons, moved, turned and scaled.
class RandomLevel {
public:
    explicit RandomLevel(unsigned seed) : rng(seed) {
        const float spacing = Pick({1.0f, 0.1f, 0.25f});
        const Vector2 base =
            Pick({Vector2(0, 0), Vector2(37.3f, -12.9f), Vector2(1000.7f, 500.1f)});
        const int shapeCount = 1 + static_cast<int>(Uniform(0, 60));
        for (int s = 0; s < shapeCount; ++s) {
            if (Uniform(0, 1) < 0.5f) {
                AddLatticeShape(base, spacing);
            } else {
                AddFreeShape(base);
            }
        }
        std::vector<PlacedShape> placed;
        for (size_t k = 0; k < shapes.size(); ++k) {
            placed.push_back({&shapes[k], poses[k]});
        }
        scanned = NodeList::CreateNodeList(placed, CornerSearch::Scan);
        indexed = NodeList::CreateNodeList(placed, CornerSearch::Index);
        lattice = spacing;
        origin = base;
    }

    float Uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng);
    }
    template <typename T>
    T Pick(std::initializer_list<T> values) {
        const auto k = std::uniform_int_distribution<size_t>(0, values.size() - 1)(rng);
        return *(values.begin() + k);
    }
    Vector2 Near(Vector2 centre, float reach) {
        return centre + Vector2(Uniform(-reach, reach), Uniform(-reach, reach));
    }
    Vector2 LatticePoint() {
        return origin +
               Vector2(std::round(Uniform(-40, 40)), std::round(Uniform(-40, 40))) * lattice;
    }
    Vector2 AnyNode() {
        if (indexed.Count() == 0) {
            return LatticePoint();
        }
        return indexed.GetNode(static_cast<int>(Uniform(0, indexed.Count() - 0.01f))).pos;
    }

    NodeList scanned;  // the level's nodes searched by scanning
    NodeList indexed;  // the same nodes, searched through the index

private:
    void AddLatticeShape(Vector2 base, float spacing) {
        const float x = std::round(Uniform(-30, 30));
        const float y = std::round(Uniform(-30, 30));
        const float w = 1 + std::round(Uniform(0, 4));
        const float h = 1 + std::round(Uniform(0, 4));
        std::vector<Vector2> points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        if (Uniform(0, 1) < 0.3f) {
            points.erase(points.begin() + 2);  // a right triangle
        }
        for (Vector2& p : points) {
            p = base + p * spacing;
        }
        Add(std::move(points), ShapePose{});
    }

    void AddFreeShape(Vector2 base) {
        const int n = 3 + static_cast<int>(Uniform(0, 6));
        std::vector<float> angles;
        for (int k = 0; k < n; ++k) {
            angles.push_back(Uniform(0, 2 * std::numbers::pi_v<float>));
        }
        std::sort(angles.begin(), angles.end());
        std::vector<Vector2> points;
        const float radius = Uniform(0.2f, 3);
        for (const float a : angles) {
            points.push_back(Vector2(std::cos(a), std::sin(a)) * radius);
        }
        ShapePose pose;
        pose.position = stage::Vector3(Near(base, 20));
        pose.rotation = stage::Quaternion::Euler(0, 0, Uniform(0, 360));
        pose.scale = {Uniform(0.5f, 2), Uniform(0.5f, 2), 1};
        Add(std::move(points), pose);
    }

    void Add(std::vector<Vector2> points, const ShapePose& pose) {
        if (auto shape = Shape2DGeometry::Create("random", std::move(points), std::nullopt)) {
            shapes.push_back(std::move(*shape));
            poses.push_back(pose);
        }
    }

    std::mt19937 rng;
    std::vector<Shape2DGeometry> shapes;
    std::vector<ShapePose> poses;
    float lattice = 1.0f;
    Vector2 origin;
};

struct Sweep {
    Vector2 pivot;
    Vector2 oldEnd;
    Vector2 newEnd;
};

// Sweeps of every kind the rope makes, and the awkward ones rounding makes hard.
Sweep RandomSweep(RandomLevel& level) {
    Sweep s;
    s.pivot = level.Uniform(0, 1) < 0.5f ? level.AnyNode() : level.Near(level.AnyNode(), 10);
    s.oldEnd = level.Near(s.pivot, level.Pick({0.5f, 5.0f, 30.0f}));
    const Vector2 step(level.Uniform(-0.25f, 0.25f), level.Uniform(-0.25f, 0.25f));
    switch (static_cast<int>(level.Uniform(0, 5.99f))) {
        case 0:  // an ordinary step of the hook
            s.newEnd = s.oldEnd + step;
            break;
        case 1:  // along the rope: flat or nearly so
            s.newEnd = s.pivot + (s.oldEnd - s.pivot) * level.Uniform(0.5f, 1.5f) +
                       step * level.Pick({0.0f, 1e-5f, 1e-3f});
            break;
        case 2:  // all on the lattice, through corners and along their lines
            s.pivot = level.LatticePoint();
            s.oldEnd = level.LatticePoint();
            s.newEnd = level.Uniform(0, 1) < 0.5f ? level.LatticePoint() : level.AnyNode();
            break;
        case 3: {  // a thin sweep with a corner just behind the pivot, on the old rope's line
            const Vector2 behind = level.AnyNode();
            s.pivot = level.Near(behind, 3);
            s.oldEnd = s.pivot + (s.pivot - behind) * level.Uniform(1, 20);
            s.newEnd = s.oldEnd + Vector2::Perpendicular(s.oldEnd - s.pivot).normalized() *
                                      level.Pick({1e-6f, 1e-4f, 1e-2f, 0.25f});
            break;
        }
        case 4:  // ends on corners
            s.oldEnd = level.AnyNode();
            s.newEnd = level.AnyNode();
            break;
        default:  // a long swing
            s.newEnd = level.Near(s.pivot, 30);
            break;
    }
    return s;
}

#if defined(__SSE2__)
constexpr unsigned int FlushToZeroBit = 0x8000;       // MXCSR: results that would be denormal are 0
constexpr unsigned int DenormalsAreZeroBit = 0x0040;  // MXCSR: denormal inputs read as 0
#endif

void ExpectTheScansAnswerForEverySweep() {
    int found = 0;
    int sweeps = 0;
    for (unsigned seed = 0; seed < 100; ++seed) {
        RandomLevel level(seed);
        const NodeList& nodes = level.indexed;
        ASSERT_TRUE(nodes.HasCornerIndex());
        for (int q = 0; q < 300; ++q) {
            const Sweep s = RandomSweep(level);
            const int lastNodeId = nodes.Count() > 0 && level.Uniform(0, 1) < 0.5f
                                       ? static_cast<int>(level.Uniform(0, nodes.Count() - 0.01f))
                                       : -1;
            nodes.ResetProcessed();
            if (level.Uniform(0, 1) < 0.3f) {
                for (int id = 0; id < nodes.Count(); ++id) {
                    if (level.Uniform(0, 1) < 0.2f) {
                        nodes.MarkProcessed(id);
                    }
                }
            }
            const int scan = nodes.ScanNodesInsideTriangle(s.pivot, s.oldEnd, s.newEnd, lastNodeId);
            const int index = nodes.GetNodesInsideTriangle(s.pivot, s.oldEnd, s.newEnd, lastNodeId);
            ASSERT_EQ(index, scan) << "seed " << seed << ", sweep " << q;
            found += scan >= 0 ? 1 : 0;
            ++sweeps;
        }
    }
    EXPECT_GT(found, sweeps / 10);  // the sweeps do meet corners
}

TEST(CornerIndexTests, GivesTheScansAnswerForEverySweep) {
    ExpectTheScansAnswerForEverySweep();
}

// Many phone processors, and builds with flush-to-zero, read denormals as zero and flush
// results to zero: ties must be found there too, or the index picks another corner.
TEST(CornerIndexTests, GivesTheScansAnswerWithDenormalsFlushedToZero) {
#if defined(__SSE2__)
    const unsigned int saved = _mm_getcsr();
    _mm_setcsr(saved | FlushToZeroBit | DenormalsAreZeroBit);
    ExpectTheScansAnswerForEverySweep();
    _mm_setcsr(saved);
#else
    GTEST_SKIP() << "this processor's denormal mode is not set from here";
#endif
}

// A float triangle test can accept a corner a hair outside the triangle; for a thin sweep that
// hair reaches far beyond the pivot along the rope's line. The index must still offer such
// corners, even from cells the true triangle never touches.
TEST(CornerIndexTests, FindsCornersThatRoundingPutsBehindThePivot) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vector2> corners;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 12; ++y) {
            corners.push_back({x + 0.3f * unit(rng), y + 0.3f * unit(rng)});
        }
    }
    NodeList nodes;
    nodes.AddPolygon(corners, std::vector<Vector2>(corners.size()));
    nodes.BuildCornerIndex();

    int behind = 0;
    for (int trial = 0; trial < 400000; ++trial) {
        const int id = static_cast<int>(unit(rng) * (corners.size() - 1));
        const Vector2 corner = corners[id];
        const float turn = unit(rng) * 6.2831853f;
        const Vector2 pivot =
            corner + Vector2(std::cos(turn), std::sin(turn)) * (2 + 4 * unit(rng));
        const Vector2 oldEnd = pivot + (pivot - corner) * (1 + 19 * unit(rng));
        const Vector2 newEnd = oldEnd + Vector2::Perpendicular(oldEnd - pivot).normalized() *
                                            (trial % 2 == 0 ? 1e-4f : 1e-2f);
        if (!SweepTriangle(pivot, oldEnd, newEnd).Sweeps(corner)) {
            continue;  // the usual case: the corner is rightly left out
        }
        ++behind;
        ASSERT_EQ(nodes.GetNodesInsideTriangle(pivot, oldEnd, newEnd, -1),
                  nodes.ScanNodesInsideTriangle(pivot, oldEnd, newEnd, -1))
            << "trial " << trial;
    }
    EXPECT_GT(behind, 10);
}

void ExpectSameRope(const RopeMover& scan, const RopeMover& index, const NodeList& scanNodes,
                    const NodeList& indexNodes, const std::string& where) {
    ASSERT_EQ(index.Data().RopeNodes(), scan.Data().RopeNodes()) << where;
    ASSERT_TRUE(index.RopeNewEnd().Equals(scan.RopeNewEnd())) << where;
    ASSERT_TRUE(index.RopeOldEnd().Equals(scan.RopeOldEnd())) << where;
    ASSERT_EQ(index.MovedFlag(), scan.MovedFlag()) << where;
    for (int id = 0; id < scanNodes.Count(); ++id) {
        const std::vector<Vector2>& a = scanNodes.GetNode(id).normals;
        const std::vector<Vector2>& b = indexNodes.GetNode(id).normals;
        ASSERT_EQ(a.size(), b.size()) << where << ", node " << id;
        for (size_t k = 0; k < a.size(); ++k) {
            ASSERT_TRUE(a[k].Equals(b[k])) << where << ", node " << id;
        }
    }
}

TEST(CornerIndexTests, RopesMovedWithAndWithoutTheIndexStayIdentical) {
    int wraps = 0;
    for (unsigned seed = 0; seed < 100; ++seed) {
        RandomLevel level(1000 + seed);
        const Vector2 anchor = level.Near(level.AnyNode(), 5);
        const Vector2 start = level.Near(anchor, 10);
        RopeData scanData(anchor, level.scanned);
        RopeData indexData(anchor, level.indexed);
        RopeMover scan(scanData, start, level.scanned);
        RopeMover index(indexData, start, level.indexed);
        Vector2 end = start;
        for (int move = 0; move < 150; ++move) {
            const float kind = level.Uniform(0, 1);
            if (kind < 0.8f) {
                end += Vector2(level.Uniform(-0.25f, 0.25f), level.Uniform(-0.25f, 0.25f));
            } else if (kind < 0.9f) {
                end = level.AnyNode();
            } else if (kind < 0.95f) {
                end += Vector2(0.00005f, 0);  // below the smallest move
            } else {
                end = level.Near(anchor, 15);
            }
            scan.MoveRope(end);
            index.MoveRope(end);
            ExpectSameRope(scan, index, level.scanned, level.indexed,
                           "seed " + std::to_string(seed) + ", move " + std::to_string(move));
            wraps += scan.Data().NodeCount();
        }
    }
    EXPECT_GT(wraps, 1000);  // the ropes did wrap corners
}

}  // namespace
