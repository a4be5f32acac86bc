#include "rope/NodeList.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "platform/core/Assert.h"
#include "platform/core/IndexCheck.h"
#include "platform/core/math/Mathf.h"
#include "platform/core/math/Quaternion.h"
#include "rope/CornerIndex.h"
#include "rope/GameMath.h"
#include "rope/Shape2DGeometry.h"
#include "rope/SweepTriangle.h"

using stage::Mathf;
using stage::Vector2;

// Where a moving shape's corners come from: its outline in its own space.
struct MovingShapeCorners {
    int firstNode = 0;    // its corners are nodes firstNode, firstNode + 1, ...
    int firstMoving = 0;  // and entries firstMoving, firstMoving + 1, ... of movingNodes
    std::vector<Vector2> localPoints;
    std::vector<Vector2> localNormals;
    stage::Quaternion rotation;  // the shape's world rotation when last placed
};

struct NodeList::Store {
    std::vector<Node> nodes;
    std::vector<MovingShapeCorners> movingShapes;
    std::vector<int> movingNodes;        // ids of the moving shapes' corners, rising
    std::vector<Vector2> movedFrom;      // where each of them stood before it was last placed
    std::unique_ptr<CornerIndex> index;  // null until built, and again after AddPolygon
    std::vector<int> marked;             // ids marked processed since the last reset
};

namespace {

// A coordinate in thousandths, truncated toward zero. Far-off corners saturate rather than
// overflow, so they still merge deterministically.
std::int32_t Thousandths(float coordinate) {
    const float scaled = coordinate * 1000.0f;
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (scaled <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(scaled);
}

std::uint64_t CellKey(Vector2 corner) {
    const auto x = static_cast<std::uint32_t>(Thousandths(corner.x));
    const auto y = static_cast<std::uint32_t>(Thousandths(corner.y));
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// The corner normal turned with its shape, so a rotated rock still pushes the rope out of itself.
Vector2 WorldNormal(const ShapePose& pose, Vector2 localNormal) {
    return (pose.rotation * stage::Vector3(localNormal)).xy();
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

NodeList::NodeList() : store(std::make_shared<Store>()) {}

NodeList NodeList::CreateNodeList(std::span<const PlacedShape> shapes, CornerSearch search) {
    NodeList list;
    std::unordered_set<std::uint64_t> takenCells;
    std::vector<Vector2> corners;
    std::vector<Vector2> normals;
    for (const PlacedShape& shape : shapes) {
        STAGE_ASSERT(shape.geometry != nullptr, "placed shapes have an outline");
        if (shape.moving) {
            list.AddMovingShape(shape);
            continue;
        }
        corners.clear();
        normals.clear();
        const std::vector<Vector2>& localPoints = shape.geometry->LocalPoints();
        for (size_t i = 0; i < localPoints.size(); ++i) {
            const Vector2 corner = shape.pose.TransformPoint(localPoints[i]);
            if (!takenCells.insert(CellKey(corner)).second) {
                continue;
            }
            corners.push_back(corner);
            normals.push_back(WorldNormal(shape.pose, shape.geometry->Normals()[i]));
        }
        list.AddPolygon(corners, normals);
    }
    if (search == CornerSearch::Index) {
        list.BuildCornerIndex();
    }
    return list;
}

void NodeList::AddPolygon(std::span<const Vector2> positions,
                          std::span<const Vector2> surfaceNormals) {
    STAGE_ASSERT(positions.size() == surfaceNormals.size(), "one normal per corner");
    std::vector<Node>& nodes = store->nodes;
    const int base = static_cast<int>(nodes.size());
    for (size_t k = 0; k < positions.size(); ++k) {
        Node node;
        node.id = base + static_cast<int>(k);
        node.pos = positions[k];
        node.surfaceNormal = surfaceNormals[k];
        nodes.push_back(std::move(node));
    }
    store->index.reset();
}

void NodeList::AddMovingShape(const PlacedShape& shape) {
    MovingShapeCorners moving;
    moving.firstNode = Count();
    moving.firstMoving = static_cast<int>(store->movingNodes.size());
    moving.localPoints = shape.geometry->LocalPoints();
    moving.localNormals = shape.geometry->Normals();
    moving.rotation = shape.pose.rotation;
    std::vector<Vector2> corners;
    std::vector<Vector2> normals;
    for (size_t i = 0; i < moving.localPoints.size(); ++i) {
        corners.push_back(shape.pose.TransformPoint(moving.localPoints[i]));
        normals.push_back(WorldNormal(shape.pose, moving.localNormals[i]));
        store->movingNodes.push_back(moving.firstNode + static_cast<int>(i));
        store->movedFrom.push_back(corners.back());
    }
    AddPolygon(corners, normals);
    store->movingShapes.push_back(std::move(moving));
}

int NodeList::MovingShapeCount() const {
    return static_cast<int>(store->movingShapes.size());
}

void NodeList::PlaceMovingShape(int index, const ShapePose& pose) const {
    MovingShapeCorners& moving = store->movingShapes.at(static_cast<size_t>(index));
    // The wraps made on these corners turn with the shape, so the rope still lets go on the
    // side it came from.
    const stage::Quaternion turn = pose.rotation * stage::Quaternion::Inverse(moving.rotation);
    moving.rotation = pose.rotation;
    for (size_t i = 0; i < moving.localPoints.size(); ++i) {
        Node& node = store->nodes[static_cast<size_t>(moving.firstNode) + i];
        store->movedFrom[static_cast<size_t>(moving.firstMoving) + i] = node.pos;
        node.pos = pose.TransformPoint(moving.localPoints[i]);
        node.surfaceNormal = WorldNormal(pose, moving.localNormals[i]);
        for (Vector2& normal : node.normals) {
            normal = (turn * stage::Vector3(normal)).xy();
        }
    }
}

std::span<const int> NodeList::MovingNodes() const {
    return store->movingNodes;
}

bool NodeList::IsMoving(int id) const {
    return std::binary_search(store->movingNodes.begin(), store->movingNodes.end(), id);
}

Vector2 NodeList::PreviousPos(int id) const {
    const std::vector<int>& moving = store->movingNodes;
    const auto found = std::lower_bound(moving.begin(), moving.end(), id);
    if (found == moving.end() || *found != id) {
        return GetNode(id).pos;
    }
    return store->movedFrom[static_cast<size_t>(found - moving.begin())];
}

void NodeList::BuildCornerIndex() {
    std::vector<Node> still;
    still.reserve(store->nodes.size() - store->movingNodes.size());
    for (const Node& node : store->nodes) {
        // A corner thrown to infinity by its shape's transform cannot be placed in cells; such a
        // level keeps scanning, which is always right.
        if (!IsFinite(node.pos)) {
            store->index.reset();
            return;
        }
        if (!IsMoving(node.id)) {
            still.push_back(Node{node.pos, node.id, {}, false, node.surfaceNormal});
        }
    }
    store->index = std::make_unique<CornerIndex>(still);
}

bool NodeList::HasCornerIndex() const {
    return store->index != nullptr;
}

int NodeList::GetNodesInsideTriangle(Vector2 t1, Vector2 t2, Vector2 t3, int lastNodeId) const {
    if (store->index) {
        return SearchIndex(t1, t2, t3, lastNodeId);
    }
    return ScanNodesInsideTriangle(t1, t2, t3, lastNodeId);
}

int NodeList::ScanNodesInsideTriangle(Vector2 t1, Vector2 t2, Vector2 t3, int lastNodeId) const {
    const SweepTriangle sweep(t1, t2, t3);
    float bestAngle = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    int result = -1;
    for (const Node& node : store->nodes) {
        if (node.processed || node.id == lastNodeId || !sweep.Sweeps(node.pos)) {
            continue;
        }
        const float angle = sweep.AngleTo(node.pos);
        const float distance = sweep.DistanceTo(node.pos);
        // An equal angle is exactly equal: a difference below the smallest positive float would
        // never hold where denormals flush to zero.
        if (angle < bestAngle || (distance < bestDistance && angle == bestAngle)) {
            result = node.id;
            bestAngle = angle;
            bestDistance = distance;
        }
    }
    return result;
}

// The scan keeps the first node, in list order, of the smallest (angle, distance): its two
// comparisons are strict. Candidates come from the index cell by cell, so the id joins the key.
int NodeList::SearchIndex(Vector2 t1, Vector2 t2, Vector2 t3, int lastNodeId) const {
    if (GameMath::IsDegenerateTriangle(t1, t2, t3)) {
        return -1;  // the triangle test holds nothing, as the scan would find node by node
    }
    const SweepTriangle sweep(t1, t2, t3);
    float bestAngle = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    int result = -1;
    const std::vector<Node>& nodes = store->nodes;
    const auto consider = [&](int id, Vector2 pos) {
        if (nodes[id].processed || id == lastNodeId || !sweep.Sweeps(pos)) {
            return;
        }
        const float angle = sweep.AngleTo(pos);
        const float distance = sweep.DistanceTo(pos);
        const bool sameAngle = angle == bestAngle;
        if (angle < bestAngle ||
            (sameAngle && (distance < bestDistance || (distance == bestDistance && id < result)))) {
            result = id;
            bestAngle = angle;
            bestDistance = distance;
        }
    };
    if (!store->index->ForEachCandidate(sweep, consider)) {
        return ScanNodesInsideTriangle(t1, t2, t3, lastNodeId);
    }
    for (const int id : store->movingNodes) {
        consider(id, nodes[static_cast<size_t>(id)].pos);
    }
    return result;
}

Node& NodeList::GetNode(int id) const {
    stage::CheckIndex(id, Count(), "NodeList::GetNode");
    return store->nodes[static_cast<size_t>(id)];
}

int NodeList::Count() const {
    return static_cast<int>(store->nodes.size());
}

void NodeList::MarkProcessed(int id) const {
    Node& node = GetNode(id);
    if (!node.processed) {
        node.processed = true;
        store->marked.push_back(id);
    }
}

void NodeList::ResetProcessed() const {
    for (const int id : store->marked) {
        store->nodes[id].processed = false;
    }
    store->marked.clear();
}

NodeList NodeList::Copy() const {
    return *this;
}
