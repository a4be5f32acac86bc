#pragma once

#include "platform/core/math/Vector2.h"
#include "rope/NodeList.h"
#include "rope/RopeData.h"

// Keeps a rope's wrapped corners right as its free end moves: the last free segment wraps every
// corner it sweeps over and lets go of a corner once the end swings back past it. Pure geometry
// on the level's corner nodes; every move of the rope goes through MoveRope.
class RopeMover {
public:
    static constexpr float MinMove = 1e-4f;         // shorter moves change nothing
    static constexpr double ReleaseMargin = 0.001;  // how far past a corner the end must swing back

    // `data` must outlive the mover (the rope owns both).
    RopeMover(RopeData& data, stage::Vector2 ropeEnd, NodeList nodes);

    // Moves the free end to `newRopePos` (world).
    void MoveRope(stage::Vector2 newRopePos);
    // After the moving shapes have been placed: wraps every straight segment of the rope that a
    // moving corner crossed round that corner, as a sweep of the segment over it would, and lets
    // go of corners the rope has swung back past because a moving corner moved.
    void FollowMovingCorners();

    stage::Vector2 RopeNewEnd() const { return ropeNewEnd; }
    stage::Vector2 RopeOldEnd() const { return ropeOldEnd; }
    // Set by every accepted move; the dude sender clears it once it has rebuilt its path.
    bool MovedFlag() const { return movedFlag; }
    void SetMovedFlag(bool moved) { movedFlag = moved; }
    const RopeData& Data() const { return ropeData; }

private:
    void MoveRope();
    void HandleRopeAdd();
    bool HandleRopeRemove(stage::Vector2& newOldRopeEnd);
    void SquareNormalsToMovedRope();
    bool WrapCrossingCorner();
    bool ReleaseBehindMovingCorner();

    // Wraps `node` in as rope position `position`, the rope arriving from `pivot` and swinging
    // towards `pastEnd`, a point just beyond where its end went.
    void Wrap(int position, Node& node, stage::Vector2 pivot, stage::Vector2 pastEnd);
    // Whether the rope beyond `node`, going on to `next`, has swung back past it.
    static bool SwungBack(const Node& node, stage::Vector2 next);
    void Release(int position);
    // Rope position `position`, the free end after the last corner.
    stage::Vector2 RopePos(int position) const;

    NodeList nodeList;
    RopeData& ropeData;
    stage::Vector2 ropeNewEnd;  // the free end after the current move
    stage::Vector2 ropeOldEnd;  // before it; during a move, where the segment still to sweep starts
    bool movedFlag = false;
};
