#include "rope/RopeMover.h"

#include <utility>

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
        Node& node = nodeList.GetNode(id);
        const Vector2 dir = (ropeNewEnd - ropeOldEnd).normalized();
        // The side the rope swung in from: away from a point just beyond the new end.
        Vector2 normal = GameMath::GetNormal(pivot, node.pos, ropeNewEnd + dir);
        normal = GameMath::FixNormal(normal, node.surfaceNormal);
        node.normals.push_back(normal);
        nodeList.MarkProcessed(id);
        ropeData.AddNode(node.id);
    }
}

bool RopeMover::HandleRopeRemove(Vector2& newOldRopeEnd) {
    newOldRopeEnd = Vector2::zero();
    if (ropeData.NodeCount() == 0) {
        return false;
    }
    Node& last = *ropeData.LastNode();
    const Vector2 normal = last.normals.back();
    // The product is single precision; the margin is compared in double. Only an end measurably
    // past the corner lets go (an end that is no number never is).
    const float side = Vector2::Dot(ropeNewEnd - last.pos, normal);
    if (!(static_cast<double>(side) > ReleaseMargin)) {
        return false;
    }
    newOldRopeEnd = last.pos;
    nodeList.MarkProcessed(last.id);
    ropeData.RemoveLastNode();
    last.normals.pop_back();
    return true;
}
