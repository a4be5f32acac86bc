#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Rect.h"
#include "platform/core/math/Vector2.h"
#include "rope/Player.h"
#include "rope/PlayerInput.h"

// Plays the level's part for the rope testbed: builds the corners from the scene's shapes, ties
// the player's rope at `anchor`, feeds the mouse (left button as the finger) to the hook each
// fixed step and redraws the rope each frame, so wrapping and unwrapping can be watched. While
// the hook rests in `sendArea` the rope shows the can-send state.
//
// An authored `scriptedDrag` (world points, the first where the finger goes down) is played once
// at `dragSpeed` units per second before the mouse takes over, for screenshots.
class RopeTestbed : public stage::Component {
public:
    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    PlayerInput ScriptedFinger(float deltaTime);
    static PlayerInput MouseFinger();

    stage::Ref<Player> player;                 // the hook to drag
    stage::Ref<stage::Transform> anchor;       // where the rope is tied
    stage::Rect sendArea;                      // world rectangle standing in for the next deck
    std::vector<stage::Vector2> scriptedDrag;  // finger path played once at start
    float dragSpeed = 10.0f;                   // world units per second along the scripted path

    // Run-time state.
    float scriptedDistance = 0.0f;  // how far the scripted finger has gone along its path
    bool scriptAtEnd = false;       // the finger has reached the path's end
    bool scriptDone = false;        // the finger has lifted; the mouse drives the hook
};
