/*
 * Stores a rope as an anchor and a list of corner ids, looking positions and normals up in the
 * node list at each call. Rope positions run one ahead of list indices because position 0 is the
 * anchor, hence the `- 1` throughout.
 */
#include "rope/RopeData.h"

#include <utility>

#include "platform/core/IndexCheck.h"
#include "platform/core/Log.h"

using stage::Vector2;

RopeData::RopeData(Vector2 anchor, NodeList nodes) : startPos(anchor), nodeList(std::move(nodes)) {}

Vector2 RopeData::GetPos(int nodeIndex) const {
    stage::CheckIndex(nodeIndex, PosCount(), "RopeData::GetPos");
    if (nodeIndex == 0) {
        return startPos;
    }
    return nodeList.GetNode(ropeNodes[nodeIndex - 1]).pos;
}

Vector2 RopeData::LinePoint(int nodeIndex, float width) const {
    stage::CheckIndex(nodeIndex, PosCount(), "RopeData::LinePoint");
    if (nodeIndex == 0) {
        return startPos + Vector2::zero() * width * 0.5f;
    }
    const Node& node = nodeList.GetNode(ropeNodes[nodeIndex - 1]);
    return node.pos + node.surfaceNormal * width * 0.5f;
}

int RopeData::LastNodeId() const {
    return ropeNodes.empty() ? -1 : ropeNodes.back();
}

Node* RopeData::LastNode() const {
    if (ropeNodes.empty()) {
        stage::Log::Error("Don't call this method without checking rope node size!");
        return nullptr;
    }
    return &nodeList.GetNode(ropeNodes.back());
}

void RopeData::AddNode(int nodeId) {
    ropeNodes.push_back(nodeId);
}

void RopeData::RemoveLastNode() {
    // Index 0 is out of range just when the list is empty, where pop_back would be undefined.
    stage::CheckIndex(0, static_cast<long long>(ropeNodes.size()), "RopeData::RemoveLastNode");
    ropeNodes.pop_back();
}

void RopeData::InsertNode(int position, int nodeId) {
    // The bound is PosCount, one more than NodeCount, so that a corner can also go in at the end:
    // with two corners wrapped, position 3 appends. RemoveNode needs an existing corner and is
    // bounded by NodeCount.
    stage::CheckIndex(position - 1, PosCount(), "RopeData::InsertNode");
    ropeNodes.insert(ropeNodes.begin() + (position - 1), nodeId);
}

void RopeData::RemoveNode(int position) {
    stage::CheckIndex(position - 1, NodeCount(), "RopeData::RemoveNode");
    ropeNodes.erase(ropeNodes.begin() + (position - 1));
}
