/*
 * Hands the rope's width and depth to the model and the points the model computes to the line
 * renderer.
 */
#include "rope/Rope.h"

#include "platform/core/FieldVisitor.h"

void Rope::Fields(stage::FieldVisitor& fields) {
    fields("lineRenderer", line);
    fields("ropeWidth", width);
    fields("ropeZ", z);
    model.SetLook(width, z);
}

void Rope::SetLook(float ropeWidth, float ropeZ) {
    width = ropeWidth;
    z = ropeZ;
    model.SetLook(width, z);
}

void Rope::UpdateLineRenderer(stage::Vector2 ropeVisualEnd, stage::Vector2 ropeBezierPoint) {
    // Comes before the renderer lookup because it also records the rope path, which is needed even
    // when no line is attached.
    if (!model.UpdateLineRenderer(ropeVisualEnd, ropeBezierPoint, linePoints)) {
        return;
    }
    stage::LineRenderer* renderer = line.Get();
    if (renderer == nullptr) {
        return;
    }
    renderer->startWidth = width;
    renderer->endWidth = width;
    renderer->SetPositions(linePoints);
}
