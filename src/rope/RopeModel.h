#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "rope/NodeList.h"
#include "rope/RopeData.h"
#include "rope/RopeMover.h"

// What a Rope object knows apart from its line: its data and mover, remade at every set-up, and
// the rope path recorded at the last redraw, which riders ride and keys test. The path is the
// anchor, each wrapped corner pushed out by half the rope's width along its corner normal, then
// the hook. The drawn line also ends in a short curve to the hook bent towards a trailing point.
class RopeModel {
public:
    static constexpr int CurvePointCount = 15;

    RopeModel(float ropeWidth, float ropeZ);

    // The line's width and depth, as authored on the rope; read at the next redraw.
    void SetLook(float width, float z) {
        ropeWidth = width;
        ropeZ = z;
    }

    // The level's corner nodes, set once by the level before any set-up.
    void SetNodeList(NodeList nodes) { nodeList = std::move(nodes); }

    // A new straight rope from the anchor `startPos` with its free end at `endPos`.
    void SetupRope(stage::Vector2 startPos, stage::Vector2 endPos);

    // Records the rope path and writes the line's points (PosCount + 15 of them) to `linePoints`.
    // Before the first set-up it records an empty path, leaves `linePoints` alone and returns
    // false.
    bool UpdateLineRenderer(stage::Vector2 ropeVisualEnd, stage::Vector2 ropeBezierPoint,
                            std::vector<stage::Vector3>& linePoints);

    // The point at `t` of the cubic Bezier curve through p1..p4 (x and y).
    static stage::Vector2 CalculateBezier(stage::Vector3 p1, stage::Vector3 p2, stage::Vector3 p3,
                                          stage::Vector3 p4, float t);

    int PathLength() const { return static_cast<int>(pathBuffer.size()); }
    // Copies the recorded path into buffer[startIdx] onwards; the caller makes room.
    void GetRopePath(std::span<stage::Vector2> buffer, int startIdx) const;

    float RopeWidth() const { return ropeWidth; }
    float RopeZ() const { return ropeZ; }
    // Null before the first set-up.
    RopeData* Data() const { return ropeData.get(); }
    RopeMover* Mover() const { return ropeMover.get(); }

private:
    NodeList nodeList;                       // the level's corners
    float ropeWidth = 0.0f;                  // line width; twice the path's offset from corners
    float ropeZ = 0.0f;                      // depth of the line's points
    std::vector<stage::Vector2> pathBuffer;  // the path recorded by the last redraw
    // The last redraw's curve and what it was drawn from: a rope at rest keeps it.
    struct Curve {
        stage::Vector2 from;
        stage::Vector2 bend;
        stage::Vector2 to;
        float z = 0.0f;
    };
    bool curveDrawn = false;
    Curve curveKey;
    std::array<stage::Vector3, CurvePointCount> curvePoints;
    std::unique_ptr<RopeData> ropeData;    // made by SetupRope
    std::unique_ptr<RopeMover> ropeMover;  // made by SetupRope, works on ropeData
};
