#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/Node.h"
#include "rope/SweepTriangle.h"

// A uniform grid over the level's corner nodes, built once per level (nodes never move), that
// hands the corner search only the nodes near a swept triangle instead of all of them.
//
// Why it is exact: the search's answer is the smallest (angle, distance) among the nodes that pass
// SweepTriangle::Sweeps, the lowest id among equals. Sweeps is evaluated in single precision, so
// it can accept a node a hair outside the true triangle, above all far beyond the pivot of a thin
// sweep. So, row of cells by row, the grid visits every cell that meets the triangle's three side
// tests each loosened by a proven bound on their float rounding (the standard error bound of a
// float orientation test, with room to spare; worked in double), in either winding, and clipped
// to the bounding circle: a node it skips cannot pass Sweeps. The caller runs the very same Sweeps
// and measures on what is visited and breaks ties by id, which is what trying the candidates in
// id order would give.
class CornerIndex {
public:
    // Every node position must be finite.
    explicit CornerIndex(std::span<const Node> nodes);

    // Calls visit(id, pos) for every node that may be swept, maybe for some more; a node visited
    // twice is harmless to a minimum search. False when the sweep is beyond the grid's proven
    // bounds (not finite): the caller then scans all nodes.
    template <typename Visit>
    bool ForEachCandidate(const SweepTriangle& sweep, Visit&& visit) const;

private:
    struct Entry {
        stage::Vector2 pos;
        int id = -1;
    };
    // a x + b y + c >= 0, margin included.
    struct HalfPlane {
        double a = 0.0;
        double b = 0.0;
        double c = 0.0;
    };
    struct Plan {
        double circleX = 0.0;
        double circleY = 0.0;
        double radius = 0.0;
        int firstRow = 0;
        int lastRow = -1;
        int regionCount = 0;  // the grown triangle, in either winding
        std::array<std::array<HalfPlane, 3>, 2> regions;
    };

    bool PlanFor(const SweepTriangle& sweep, Plan& plan) const;
    // The columns of `row` that may hold a swept node; false when there are none.
    bool ColumnSpan(const Plan& plan, int row, int& first, int& last) const;
    int Column(double x) const;
    int Row(double y) const;

    double originX = 0.0;
    double originY = 0.0;
    double cellSize = 1.0;
    double inverseCellSize = 1.0;
    int columns = 1;
    int rows = 1;
    std::vector<int> cellStart;  // entries of cell k: [cellStart[k], cellStart[k + 1])
    std::vector<Entry> entries;  // by cell, rows first; ids rising within a cell
};

template <typename Visit>
bool CornerIndex::ForEachCandidate(const SweepTriangle& sweep, Visit&& visit) const {
    Plan plan;
    if (!PlanFor(sweep, plan)) {
        return false;
    }
    for (int row = plan.firstRow; row <= plan.lastRow; ++row) {
        int first = 0;
        int last = 0;
        if (!ColumnSpan(plan, row, first, last)) {
            continue;
        }
        const int end = cellStart[row * columns + last + 1];
        for (int k = cellStart[row * columns + first]; k < end; ++k) {
            visit(entries[k].id, entries[k].pos);
        }
    }
    return true;
}
