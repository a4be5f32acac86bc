/*
 * Drives a player's rope in a test scene, first from an authored drag path and then from the
 * mouse. Start gives the rope its corner nodes and ties it between anchor and hook; each fixed
 * step then feeds one finger input to the player and sets the rope state from the hook's position,
 * and LateUpdate redraws.
 */
#include "rope/testbed/RopeTestbed.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "rope/LevelCorners.h"

using stage::Vector2;

void RopeTestbed::Fields(stage::FieldVisitor& fields) {
    fields("player", player);
    fields("anchor", anchor);
    fields("sendArea", sendArea);
    fields("scriptedDrag", scriptedDrag);
    fields("dragSpeed", dragSpeed);
    if (!player || !anchor) {
        throw stage::LoadError("the rope testbed needs a \"player\" and an \"anchor\"");
    }
}

void RopeTestbed::Start() {
    Rope* rope = player ? player->rope() : nullptr;
    if (rope == nullptr) {
        return;
    }
    rope->SetNodeList(CreateLevelNodeList());
    player->SetupRope(anchor->position().xy(), player->HookPosition());
    // An empty path counts as finished, handing over to the mouse at once; ScriptedFinger needs at
    // least one point for back().
    scriptDone = scriptedDrag.empty();
}

void RopeTestbed::FixedUpdate() {
    Player* hook = player.Get();
    if (hook == nullptr) {
        return;
    }
    const PlayerInput input = scriptDone ? MouseFinger() : ScriptedFinger(stage::Time::deltaTime());
    bool dragging = false;
    hook->HandleInput(input, dragging);
    // Read after the input is handled, so a hook move made there already counts.
    hook->SetRopeState(sendArea.Contains(hook->HookPosition()) ? RopeState::CanMoveAndCanSend
                                                               : RopeState::CanMove);
}

void RopeTestbed::LateUpdate() {
    if (Player* hook = player.Get()) {
        hook->RedrawRope();
    }
}

// The finger walks the authored path at a steady speed, rests one step on its end, then lifts.
PlayerInput RopeTestbed::ScriptedFinger(float deltaTime) {
    // Uses the distance before this step's advance, so the first input lies on the path's start.
    // On (0,0), (3,0), (3,4) a distance of 5 uses up the first piece, leaves 2 of the next 4 and
    // gives (3, 2). A piece of zero length is skipped, never divided by.
    float left = scriptedDistance;
    scriptedDistance += dragSpeed * deltaTime;
    for (size_t k = 0; k + 1 < scriptedDrag.size(); ++k) {
        const float piece = Vector2::Distance(scriptedDrag[k], scriptedDrag[k + 1]);
        if (left < piece) {
            return {true, Vector2::Lerp(scriptedDrag[k], scriptedDrag[k + 1], left / piece)};
        }
        left -= piece;
    }
    if (!scriptAtEnd) {
        scriptAtEnd = true;
        return {true, scriptedDrag.back()};
    }
    // Reached one step after the rest on the end; the next fixed step reads the mouse.
    scriptDone = true;
    return {false, scriptedDrag.back()};
}

PlayerInput RopeTestbed::MouseFinger() {
    const stage::Camera* camera = stage::Camera::main();
    if (camera == nullptr) {
        return {};
    }
    const Vector2 mouse = stage::Input::mousePosition();
    return {stage::Input::GetMouseButton(0),
            camera->ScreenToWorldPoint(stage::Vector3(mouse.x, mouse.y, 0.0f)).xy()};
}
