#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"

class PathFollower;

// Draws the whole route of the path follower on its own object, closed for a loop.
class PathRenderer : public stage::Component {
public:
    void Start() override;

private:
    stage::Ref<PathFollower> pathFollower;
    stage::Ref<stage::LineRenderer> line;
};
