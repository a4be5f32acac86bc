#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Camera.h"
#include "rope/PlayerInput.h"

// Turns the finger into a world position and a held flag, once per frame.
class PlayerController final : public stage::Component {
public:
    using PlayerInput = ::PlayerInput;  // the input one fixed step acts on

    PlayerInput ReadInput() const { return {fingerDown, fingerPos}; }
    void Reset() { fingerDown = false; }

    void Awake() override;
    void Update() override;

    // Run-time state.
    stage::Ref<stage::Camera> cam;  // the main camera, taken at creation
    stage::Vector2 fingerPos;
    bool fingerDown = false;  // set by a press that begins off the UI, cleared when it ends
};
