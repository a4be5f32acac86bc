/*
 * Update samples the finger once per frame into fields that ReadInput hands out; without a camera
 * the last position stays.
 */
#include "level/PlayerController.h"

#include "framework/MorInput.h"
#include "platform/core/math/Vector3.h"

using Morva::MorInput;

void PlayerController::Awake() {
    cam = stage::Camera::main();
}

void PlayerController::Update() {
    if (cam) {
        const stage::Vector2 screen = MorInput::FingerScreenPos();
        const stage::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        fingerPos = {world.x, world.y};
    }
    if (MorInput::IsFingerDown()) {
        fingerDown = true;
    }
    // Tested after the press, so a tap that begins and ends within one frame leaves the flag
    // cleared.
    if (MorInput::IsFingerUp()) {
        fingerDown = false;
    }
}
