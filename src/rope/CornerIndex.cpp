#include "rope/CornerIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

using stage::Vector2;

namespace {

constexpr double NodesPerCell = 2.0;
// Rounding of one float operation, 2^-24.
constexpr double FloatRounding = 5.9604644775390625e-8;
// The float orientation test errs by at most about 3 roundings of |ux vy| + |uy vx|; we allow 8.
constexpr double OrientationSlack = 8.0 * FloatRounding;

}  // namespace

CornerIndex::CornerIndex(std::span<const Node> nodes) {
    if (!nodes.empty()) {
        double minX = nodes[0].pos.x;
        double minY = nodes[0].pos.y;
        double maxX = minX;
        double maxY = minY;
        for (const Node& node : nodes) {
            STAGE_ASSERT(std::isfinite(node.pos.x) && std::isfinite(node.pos.y),
                         "indexed corners are finite");
            minX = std::min(minX, static_cast<double>(node.pos.x));
            minY = std::min(minY, static_cast<double>(node.pos.y));
            maxX = std::max(maxX, static_cast<double>(node.pos.x));
            maxY = std::max(maxY, static_cast<double>(node.pos.y));
        }
        const double width = maxX - minX;
        const double height = maxY - minY;
        const double cellCount = std::max(1.0, static_cast<double>(nodes.size()) / NodesPerCell);
        // The larger of the two keeps both sides of a long thin level within cellCount cells.
        cellSize =
            std::max(std::sqrt(width * height / cellCount), std::max(width, height) / cellCount);
        if (!(cellSize > 0.0)) {
            cellSize = 1.0;
        }
        inverseCellSize = 1.0 / cellSize;
        originX = minX;
        originY = minY;
        columns = static_cast<int>(std::floor((maxX - originX) * inverseCellSize)) + 1;
        rows = static_cast<int>(std::floor((maxY - originY) * inverseCellSize)) + 1;
    }

    // Counting sort by cell; walking the nodes in id order keeps ids rising within each cell.
    cellStart.assign(static_cast<size_t>(columns) * rows + 1, 0);
    std::vector<int> cellOf(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int cell = Row(nodes[i].pos.y) * columns + Column(nodes[i].pos.x);
        cellOf[i] = cell;
        ++cellStart[cell + 1];
    }
    for (size_t k = 1; k < cellStart.size(); ++k) {
        cellStart[k] += cellStart[k - 1];
    }
    entries.resize(nodes.size());
    std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < nodes.size(); ++i) {
        entries[fill[cellOf[i]]++] = Entry{nodes[i].pos, nodes[i].id};
    }
}

int CornerIndex::Column(double x) const {
    const double column = std::floor((x - originX) * inverseCellSize);
    return static_cast<int>(std::clamp(column, 0.0, static_cast<double>(columns - 1)));
}

int CornerIndex::Row(double y) const {
    const double row = std::floor((y - originY) * inverseCellSize);
    return static_cast<int>(std::clamp(row, 0.0, static_cast<double>(rows - 1)));
}

bool CornerIndex::PlanFor(const SweepTriangle& sweep, Plan& plan) const {
    const std::array<Vector2, 3> corners = {sweep.pivot, sweep.oldEnd, sweep.newEnd};
    for (const Vector2 p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
    }
    if (!std::isfinite(sweep.circleSqrRadius) || !std::isfinite(sweep.circleCentre.x) ||
        !std::isfinite(sweep.circleCentre.y)) {
        return false;
    }

    // A swept node passed the float circle test, so it lies within the circle's radius grown by
    // a few roundings.
    plan.circleX = sweep.circleCentre.x;
    plan.circleY = sweep.circleCentre.y;
    const double centreMagnitude = std::fabs(plan.circleX) + std::fabs(plan.circleY);
    plan.radius = std::sqrt(static_cast<double>(sweep.circleSqrRadius)) * (1.0 + 1e-6) +
                  1e-12 * centreMagnitude + 1e-18;
    const double magnitude = centreMagnitude + plan.radius;

    // Each side i (from corner i to corner i + 1, as the triangle test takes them) is a
    // half-plane test f(P) = u x (P - A) whose float value errs by less than `slack`.
    std::array<HalfPlane, 3> sides;
    std::array<double, 3> slack{};
    double slackSum = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double ax = corners[i].x;
        const double ay = corners[i].y;
        const double ux = static_cast<double>(corners[(i + 1) % 3].x) - ax;
        const double uy = static_cast<double>(corners[(i + 1) % 3].y) - ay;
        const double reach = plan.radius + std::hypot(plan.circleX - ax, plan.circleY - ay);
        const double spread = std::fabs(ux) + std::fabs(uy);
        slack[i] = OrientationSlack * spread * reach + 1e-12 * spread * (magnitude + reach) + 1e-40;
        slackSum += slack[i];
        sides[i] = HalfPlane{-uy, ux, uy * ax - ux * ay};
    }
    // The three side tests always add up to twice the signed area: a winding whose tests cannot
    // all pass within their slack holds no point at all.
    const double twiceArea = sides[0].a * corners[2].x + sides[0].b * corners[2].y + sides[0].c;
    plan.regionCount = 0;
    for (const double winding : {1.0, -1.0}) {
        if (winding * twiceArea < -2.0 * slackSum) {
            continue;
        }
        auto& region = plan.regions[plan.regionCount++];
        for (int i = 0; i < 3; ++i) {
            region[i] = HalfPlane{winding * sides[i].a, winding * sides[i].b,
                                  winding * sides[i].c + slack[i]};
        }
    }

    const double low = std::floor((plan.circleY - plan.radius - originY) * inverseCellSize);
    const double high = std::floor((plan.circleY + plan.radius - originY) * inverseCellSize);
    if (plan.regionCount == 0 || high < 0.0 || low > rows - 1) {
        plan.lastRow = -1;
        return true;
    }
    plan.firstRow = static_cast<int>(std::max(low, 0.0));
    plan.lastRow = static_cast<int>(std::min(high, static_cast<double>(rows - 1)));
    return true;
}

bool CornerIndex::ColumnSpan(const Plan& plan, int row, int& first, int& last) const {
    // The row's strip, grown by far more than the rounding of the cell a node was put in.
    const double stripLow = originY + row * cellSize;
    const double slop = 1e-9 * (cellSize + std::fabs(stripLow) + std::fabs(originY));
    const double y0 = stripLow - slop;
    const double y1 = stripLow + cellSize + slop;

    bool any = false;
    double spanLow = 0.0;
    double spanHigh = 0.0;
    for (int r = 0; r < plan.regionCount; ++r) {
        double xLow = plan.circleX - plan.radius;
        double xHigh = plan.circleX + plan.radius;
        bool empty = false;
        for (const HalfPlane& side : plan.regions[r]) {
            // The most permissive y of the strip for this side.
            const double rest = std::max(side.b * y0, side.b * y1) + side.c;
            if (side.a > 0.0) {
                xLow = std::max(xLow, -rest / side.a);
            } else if (side.a < 0.0) {
                xHigh = std::min(xHigh, rest / -side.a);
            } else if (rest < 0.0) {
                empty = true;
            }
        }
        if (empty || xLow > xHigh) {
            continue;
        }
        spanLow = any ? std::min(spanLow, xLow) : xLow;
        spanHigh = any ? std::max(spanHigh, xHigh) : xHigh;
        any = true;
    }
    if (!any) {
        return false;
    }
    const double firstColumn = std::floor((spanLow - originX) * inverseCellSize);
    const double lastColumn = std::floor((spanHigh - originX) * inverseCellSize);
    if (lastColumn < 0.0 || firstColumn > columns - 1) {
        return false;
    }
    first = static_cast<int>(std::max(firstColumn, 0.0));
    last = static_cast<int>(std::min(lastColumn, static_cast<double>(columns - 1)));
    return true;
}
