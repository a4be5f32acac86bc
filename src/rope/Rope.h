#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/LineRenderer.h"
#include "rope/NodeList.h"
#include "rope/RopeModel.h"

// One rope of the level: its data and mover (remade at every set-up) and the line that draws it.
// Each redraw also records the rope path that riders ride and keys test: the anchor, each wrapped
// corner pushed out by half the rope's width, then the hook.
//
// Authored: "lineRenderer" (the line, on this or another object), "ropeWidth", "ropeZ".
//
// Who calls what: the level hands it the level's corners once (SetNodeList), before any set-up;
// the player sets it up (Player::SetupRope) and moves its free end through ropeMover(); the level
// redraws it every frame while the simulation runs (UpdateLineRenderer, with the hook's and the
// bezier point's positions); riders and keys read PathLength and GetRopePath.
class Rope final : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;

    void SetNodeList(NodeList nodes) { model.SetNodeList(std::move(nodes)); }

    // A new straight rope from the anchor `startPos` with its free end at `endPos`; the previous
    // wrapping is dropped.
    void SetupRope(stage::Vector2 startPos, stage::Vector2 endPos) {
        model.SetupRope(startPos, endPos);
    }

    // Redraws the line (PosCount + 15 points, the last 15 a curve towards `ropeBezierPoint` that
    // ends at the hook) and records the rope path. Before the first set-up it records an empty
    // path and leaves the line as it was.
    void UpdateLineRenderer(stage::Vector2 ropeVisualEnd, stage::Vector2 ropeBezierPoint);

    // The number of points of the path recorded by the last redraw (0 before any, else at least
    // 2), and a copy of it into buffer[startIdx] onwards; the caller makes room for PathLength.
    int PathLength() const { return model.PathLength(); }
    void GetRopePath(std::span<stage::Vector2> buffer, int startIdx) const {
        model.GetRopePath(buffer, startIdx);
    }

    // The rope's geometry, for the player's hook.
    RopeModel& Model() { return model; }

    // Null before the first set-up. Every move of the rope goes through the mover.
    RopeData* ropeData() const { return model.Data(); }
    RopeMover* ropeMover() const { return model.Mover(); }
    stage::LineRenderer* lineRenderer() const { return line.Get(); }
    void SetLineRenderer(stage::LineRenderer* renderer) { line = renderer; }
    float ropeWidth() const { return width; }
    void SetLook(float ropeWidth, float ropeZ);

private:
    stage::Ref<stage::LineRenderer> line;  // draws the rope
    float width = 0.2f;                    // the line's width; twice the path's offset from corners
    float z = 0.0f;                        // depth of the line's points

    // Run-time state.
    RopeModel model{width, z};
    std::vector<stage::Vector3> linePoints;  // scratch for the line, kept between frames
};
