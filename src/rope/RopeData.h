#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/NodeList.h"

// A rope's anchor and the corners it is wrapped around, from the anchor outwards. Rope position 0
// is the anchor, position k the k-th wrapped corner; the free end is held by the mover.
class RopeData {
public:
    RopeData(stage::Vector2 anchor, NodeList nodes);

    int NodeCount() const { return static_cast<int>(ropeNodes.size()); }
    int PosCount() const { return NodeCount() + 1; }
    stage::Vector2 StartPos() const { return startPos; }
    const std::vector<int>& RopeNodes() const { return ropeNodes; }
    const NodeList& Nodes() const { return nodeList; }

    stage::Vector2 GetPos(int nodeIndex) const;
    // Where the line of a rope `width` wide passes the position: half the width out along the
    // corner's world normal (the anchor has none, so it is the anchor itself).
    stage::Vector2 LinePoint(int nodeIndex, float width) const;
    // -1 when no corner is wrapped.
    int LastNodeId() const;
    // Null, with an error logged, when no corner is wrapped; callers check NodeCount first.
    Node* LastNode() const;

    void AddNode(int nodeId);
    void RemoveLastNode();
    // Wraps corner `nodeId` in as rope position `position` (1 to PosCount); later corners move
    // one position out. RemoveNode lets go of the corner at `position` (1 to NodeCount).
    void InsertNode(int position, int nodeId);
    void RemoveNode(int position);

private:
    stage::Vector2 startPos;     // the anchor (world)
    std::vector<int> ropeNodes;  // ids of the wrapped corners, from the anchor outwards
    NodeList nodeList;           // shared with the rope's mover
};
