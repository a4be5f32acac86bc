#include <gtest/gtest.h>

#include <vector>

#include "app/LayoutGeometry.h"

namespace {

using stage::Rect;
using stage::Vector2;

// A rock with a notch cut into its top: the notch is open air, though inside the outline's box.
const std::vector<Vector2> NotchedRock = {{0, 0}, {6, 0}, {6, 2}, {4, 2},
                                          {4, 1}, {2, 1}, {2, 2}, {0, 2}};

TEST(LayoutGeometry, BoxesOverlapAShapeOnlyWhereTheyShareArea) {
    struct Case {
        Rect box;
        bool overlaps;
    };
    const Case cases[] = {
        {{1, 0.5f, 0.5f, 0.5f}, true},   // wholly inside
        {{-1, -1, 8, 4}, true},          // holds the whole shape
        {{5, 1, 2, 2}, true},            // over a corner, no corner of the shape inside
        {{2.5f, 1.2f, 1, 0.6f}, false},  // in the notch
        {{2.5f, 1.0f, 1, 0.6f}, false},  // resting on the notch's floor
        {{6, 0, 1, 1}, false},           // touching the right side
        {{6.01f, -1, 1, 4}, false},      // beside it
        {{1.5f, 1.5f, 3, 1}, true},      // spanning the notch, over both teeth
        {{-3, -3, 1, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutGeometry::OverlapsBox(NotchedRock, c.box, 0.02f), c.overlaps)
            << "box at (" << c.box.x << ", " << c.box.y << ") size " << c.box.width << " x "
            << c.box.height;
    }
}

TEST(LayoutGeometry, ARopeCutsAShapeOnlyWhenItRunsDeepInside) {
    struct Case {
        Vector2 a, b;
        bool cuts;
    };
    const Case cases[] = {
        {{-1, 1}, {7, 1}, true},             // straight through
        {{-1, 2.03f}, {7, 2.03f}, false},    // over the top, as a wrapped rope lies
        {{3, 3}, {3, 1.04f}, false},         // down into the notch, stopping above its floor
        {{0, 2.04f}, {6.04f, 0}, true},      // a diagonal across the body
        {{-0.03f, -1}, {-0.03f, 3}, false},  // along the left side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutGeometry::FirstPointDeepInside(NotchedRock, c.a, c.b, 0.05f).has_value(),
                  c.cuts)
            << "rope from (" << c.a.x << ", " << c.a.y << ") to (" << c.b.x << ", " << c.b.y << ")";
    }
}

TEST(LayoutGeometry, AFrameHoldsWhatLiesOnItsEdges) {
    const Rect frame{0, 0, 10, 20};
    EXPECT_TRUE(LayoutGeometry::Holds(frame, Rect{0, 0, 10, 20}));
    EXPECT_TRUE(LayoutGeometry::Holds(frame, Vector2{10, 20}));
    EXPECT_FALSE(LayoutGeometry::Holds(frame, Rect{8, 1, 2.1f, 1}));
    EXPECT_FALSE(LayoutGeometry::Holds(frame, Vector2{-0.01f, 5}));
}

}  // namespace
