#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"

class PathFollower;

// Draws the part of an authored follower's route still ahead: from the last way point back to
// the one after the way point last reached, then to this object, which rides the follower. The
// line shrinks as way points are passed and keeps its last shape once the follower stops.
class PathRendererDynamic : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void Update() override;

    stage::Ref<PathFollower> pathFollower;  // authored

private:
    stage::Ref<stage::LineRenderer> line;
    int wayPointCount = 0;
    bool finished = false;
};
