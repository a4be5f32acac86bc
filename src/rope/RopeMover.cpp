#include "rope/RopeMover.h"

#include <cmath>
#include <utility>
#include <vector>

#include "rope/GameMath.h"

using stage::Vector2;

RopeMover::RopeMover(RopeData& data, Vector2 ropeEnd, NodeList nodes)
    : nodeList(std::move(nodes)), ropeData(data), ropeNewEnd(ropeEnd), ropeOldEnd(ropeEnd) {}

void RopeMover::MoveRope(Vector2 newRopePos) {
    if ((newRopePos - ropeNewEnd).magnitude() < MinMove) {
        return;
    }
    nodeList.ResetProcessed();
    ropeNewEnd = newRopePos;
    MoveRope();
    ropeOldEnd = ropeNewEnd;
    movedFlag = true;
}

// Wrapping and releasing alternate until a pass lets go of nothing. Every wrap and release marks
// its corner processed and a processed corner is never wrapped again in the same move, so each
// corner is wrapped and released at most once and the loop ends.
void RopeMover::MoveRope() {
    while (true) {
        HandleRopeAdd();
        Vector2 releasedCorner;
        if (!HandleRopeRemove(releasedCorner)) {
            return;
        }
        ropeOldEnd = releasedCorner;
    }
}

void RopeMover::HandleRopeAdd() {
    while (true) {
        const Vector2 pivot = ropeData.GetPos(ropeData.PosCount() - 1);
        const int id =
            nodeList.GetNodesInsideTriangle(pivot, ropeOldEnd, ropeNewEnd, ropeData.LastNodeId());
        if (id == -1) {
            return;
        }
        const Vector2 dir = (ropeNewEnd - ropeOldEnd).normalized();
        Wrap(ropeData.PosCount(), nodeList.GetNode(id), pivot, ropeNewEnd + dir);
    }
}

bool RopeMover::HandleRopeRemove(Vector2& newOldRopeEnd) {
    newOldRopeEnd = Vector2::zero();
    if (ropeData.NodeCount() == 0) {
        return false;
    }
    const Node& last = *ropeData.LastNode();
    if (!SwungBack(last, ropeNewEnd)) {
        return false;
    }
    newOldRopeEnd = last.pos;
    Release(ropeData.NodeCount());
    return true;
}

void RopeMover::Wrap(int position, Node& node, Vector2 pivot, Vector2 pastEnd) {
    // The side the rope swung in from: away from a point just beyond where its end went.
    Vector2 normal = GameMath::GetNormal(pivot, node.pos, pastEnd);
    normal = GameMath::FixNormal(normal, node.surfaceNormal);
    node.normals.push_back(normal);
    nodeList.MarkProcessed(node.id);
    ropeData.InsertNode(position, node.id);
}

bool RopeMover::SwungBack(const Node& node, Vector2 next) {
    // The product is single precision; the margin is compared in double. Only a rope measurably
    // past the corner lets go (an end that is no number never is).
    const float side = Vector2::Dot(next - node.pos, node.normals.back());
    return static_cast<double>(side) > ReleaseMargin;
}

void RopeMover::Release(int position) {
    Node& node = nodeList.GetNode(ropeData.RopeNodes()[static_cast<size_t>(position - 1)]);
    nodeList.MarkProcessed(node.id);
    ropeData.RemoveNode(position);
    node.normals.pop_back();
}

Vector2 RopeMover::RopePos(int position) const {
    return position < ropeData.PosCount() ? ropeData.GetPos(position) : ropeNewEnd;
}

// Moving corners.

namespace {

// How far from the side of the segment a corner must get before it counts as on one side: a
// corner riding along the rope never wraps it.
constexpr float Hair = static_cast<float>(RopeMover::ReleaseMargin);

// The corner's distance from the line through the segment, positive on its left.
float SideOf(Vector2 from, Vector2 to, Vector2 corner) {
    const Vector2 along = to - from;
    const float length = along.magnitude();
    if (length <= 1e-5f) {
        return 0.0f;
    }
    return (along.x * (corner.y - from.y) - along.y * (corner.x - from.x)) / length;
}

// Whether a corner went from one side of a rope segment over to the other since the last step
// and now lies alongside the segment, not beyond either of its ends.
bool CrossedSegment(Vector2 fromBefore, Vector2 toBefore, Vector2 cornerBefore, Vector2 from,
                    Vector2 to, Vector2 corner) {
    const float before = SideOf(fromBefore, toBefore, cornerBefore);
    const float now = SideOf(from, to, corner);
    if (!((before > -Hair && now < -Hair) || (before < Hair && now > Hair))) {
        return false;
    }
    const Vector2 along = to - from;
    const float t = Vector2::Dot(corner - from, along) / along.sqrMagnitude();
    return t > 0.0f && t < 1.0f;
}

}  // namespace

void RopeMover::FollowMovingCorners() {
    if (nodeList.MovingNodes().empty()) {
        return;
    }
    nodeList.ResetProcessed();
    SquareNormalsToMovedRope();
    bool changed = false;
    // Each corner is wrapped at most once here and a release shortens the rope, so this ends.
    while (WrapCrossingCorner() || ReleaseBehindMovingCorner()) {
        changed = true;
    }
    movedFlag = movedFlag || changed;
}

// A wrap's normal stays square to the stretch of rope arriving at its corner, on the side it was
// on, as moving corners turn that stretch; the corner's own turn would tip it over to the far
// side of a long rope.
void RopeMover::SquareNormalsToMovedRope() {
    const std::vector<int>& wrapped = ropeData.RopeNodes();
    for (int k = 1; k <= ropeData.NodeCount(); ++k) {
        const int id = wrapped[static_cast<size_t>(k - 1)];
        const bool pivotMoving = k > 1 && nodeList.IsMoving(wrapped[static_cast<size_t>(k - 2)]);
        if (!pivotMoving && !nodeList.IsMoving(id)) {
            continue;
        }
        Node& node = nodeList.GetNode(id);
        Vector2& normal = node.normals.back();
        const Vector2 square = GameMath::GetNormal(RopePos(k - 1), node.pos, node.pos - normal);
        if (square != Vector2::zero()) {
            normal = square;
        }
    }
}

// Of the moving corners that crossed a segment, the one that got furthest past it is the first
// the rope met; segments are tried from the anchor out.
bool RopeMover::WrapCrossingCorner() {
    const std::vector<int>& wrapped = ropeData.RopeNodes();
    for (int k = 0; k < ropeData.PosCount(); ++k) {
        const int fromId = k == 0 ? -1 : wrapped[static_cast<size_t>(k - 1)];
        const int toId = k < ropeData.NodeCount() ? wrapped[static_cast<size_t>(k)] : -1;
        const Vector2 from = RopePos(k);
        const Vector2 to = RopePos(k + 1);
        const Vector2 fromBefore = fromId == -1 ? from : nodeList.PreviousPos(fromId);
        const Vector2 toBefore = toId == -1 ? to : nodeList.PreviousPos(toId);
        int best = -1;
        float bestDepth = 0.0f;
        for (const int id : nodeList.MovingNodes()) {
            const Node& node = nodeList.GetNode(id);
            if (id == fromId || id == toId || node.processed) {
                continue;
            }
            const Vector2 before = nodeList.PreviousPos(id);
            if (!CrossedSegment(fromBefore, toBefore, before, from, to, node.pos)) {
                continue;
            }
            const float depth = std::abs(SideOf(from, to, node.pos));
            if (depth > bestDepth) {
                best = id;
                bestDepth = depth;
            }
        }
        if (best != -1) {
            Node& node = nodeList.GetNode(best);
            // Seen from the corner, the rope swung the other way.
            const Vector2 away = (nodeList.PreviousPos(best) - node.pos).normalized();
            Wrap(k + 1, node, from, to + away);
            return true;
        }
    }
    return false;
}

// A corner lets go once the rope beyond it has swung back past it; only where a moving corner
// is the corner or the next one can that have changed without the hook moving.
bool RopeMover::ReleaseBehindMovingCorner() {
    const std::vector<int>& wrapped = ropeData.RopeNodes();
    for (int k = 1; k <= ropeData.NodeCount(); ++k) {
        const int id = wrapped[static_cast<size_t>(k - 1)];
        const bool nextMoving =
            k < ropeData.NodeCount() && nodeList.IsMoving(wrapped[static_cast<size_t>(k)]);
        if ((nextMoving || nodeList.IsMoving(id)) &&
            SwungBack(nodeList.GetNode(id), RopePos(k + 1))) {
            Release(k);
            return true;
        }
    }
    return false;
}
