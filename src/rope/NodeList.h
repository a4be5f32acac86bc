#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "rope/Node.h"
#include "rope/PlacedShape.h"

class CornerIndex;

// How the first swept corner is looked for: by trying every node (the reference) or through the
// level's corner index, which gives the same answers.
enum class CornerSearch { Scan, Index };

// The level's corner nodes. A NodeList is a handle: copies (and Copy()) share the same nodes and
// their wrap state, as every rope of a level works on one set of corners. Nodes are all added
// before the list is handed out.
//
// Corners of shapes that ride moving level parts are nodes of their own: they never merge with
// another corner, stay out of the corner index (the few of them are tried one by one beside it)
// and are put where their shape stands by PlaceMovingShape. Every other corner stays where it was
// when the list was made.
class NodeList {
public:
    NodeList();

    // One node per distinct corner of all shapes, in the order given. Corners of still shapes
    // falling into the same thousandth cell (coordinates times 1000, truncated toward zero) merge
    // into the first; a moving shape keeps one node per corner.
    static NodeList CreateNodeList(std::span<const PlacedShape> shapes,
                                   CornerSearch search = CornerSearch::Index);

    // Appends one polygon's corners (world) with their corner normals; drops a built index.
    void AddPolygon(std::span<const stage::Vector2> positions,
                    std::span<const stage::Vector2> surfaceNormals);
    // Indexes the current nodes for GetNodesInsideTriangle.
    void BuildCornerIndex();
    bool HasCornerIndex() const;

    // The id of the first node met by a rope segment pivoting at t1 and swept from t2 to t3: the
    // smallest angle from t1->t2, then the nearest to t1, then the lowest id; never a processed
    // node nor `lastNodeId`. -1 when none. Uses the index when one is built.
    int GetNodesInsideTriangle(stage::Vector2 t1, stage::Vector2 t2, stage::Vector2 t3,
                               int lastNodeId) const;
    // The same answer by trying every node in list order.
    int ScanNodesInsideTriangle(stage::Vector2 t1, stage::Vector2 t2, stage::Vector2 t3,
                                int lastNodeId) const;

    // The moving shapes, numbered in the order they were handed to CreateNodeList.
    int MovingShapeCount() const;
    // Moves the corners of moving shape `index` to where the shape stands at `pose`, turning the
    // normals of their current wraps with it.
    void PlaceMovingShape(int index, const ShapePose& pose) const;
    // The moving shapes' corners, ids rising.
    std::span<const int> MovingNodes() const;
    bool IsMoving(int id) const;
    // Where a corner stood before its shape was last placed; a still corner's own position.
    stage::Vector2 PreviousPos(int id) const;

    Node& GetNode(int id) const;
    int Count() const;
    // Marks a node as wrapped or released in the current move. Going through here lets
    // ResetProcessed clear only what was marked instead of every node of the level.
    void MarkProcessed(int id) const;
    void ResetProcessed() const;
    NodeList Copy() const;

private:
    struct Store;

    void AddMovingShape(const PlacedShape& shape);
    int SearchIndex(stage::Vector2 t1, stage::Vector2 t2, stage::Vector2 t3, int lastNodeId) const;

    std::shared_ptr<Store> store;
};
