/*
 * Shows a hand sprite at the mouse position in place of the system cursor. The codec fills each
 * hand's two sprites from JSON, and Update then picks the hand, moves it and chooses its sprite.
 * fingerIdx and mouseDown carry the choice from one Update to the next.
 */
#include "level/VideoFinger.h"

#include <string>

#include "platform/core/LoadError.h"
#include "platform/core/Transform.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

void stage::FieldCodec<VideoFingerAsset>::Read(const nlohmann::json& v, VideoFingerAsset& out,
                                               LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a hand {\"idle\": sprite, \"clicked\": sprite}", v);
    }
    // A key left out keeps the sprite that out already had, while an unknown key stops the load.
    for (const auto& [key, value] : v.items()) {
        if (key == "idle") {
            FieldCodec<Sprite>::Read(value, out.idle, context);
        } else if (key == "clicked") {
            FieldCodec<Sprite>::Read(value, out.clicked, context);
        } else {
            throw LoadError("unknown hand setting '" + key + "'");
        }
    }
}

void VideoFinger::Fields(stage::FieldVisitor& fields) {
    fields("sr", sr);
    fields("fingerAssets", fingerAssets);
}

void VideoFinger::Start() {
    stage::Cursor::SetVisible(false);
}

void VideoFinger::Update() {
    using stage::Input;
    stage::Cursor::SetVisible(false);
    if (Input::GetMouseButtonDown(1) && !fingerAssets.empty()) {
        // Wraps at the end of the list: with 3 hands, index 2 goes back to 0.
        fingerIdx = (fingerIdx + 1) % static_cast<int>(fingerAssets.size());
    }
    if (const stage::Camera* camera = stage::Camera::main()) {
        const stage::Vector2 mouse = Input::mousePosition();
        const stage::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
        transform().SetPosition({world.x, world.y, 0.0f});
    }
    if (Input::GetMouseButtonDown(0)) {
        mouseDown = true;
    }
    // Checked after the press, so a press and a release seen in the same Update end as released
    // and show the idle sprite.
    const bool released = Input::GetMouseButtonUp(0);
    if (released) {
        mouseDown = false;
    }
    if (sr && !fingerAssets.empty()) {
        const FingerAsset& hand = fingerAssets[static_cast<size_t>(fingerIdx)];
        sr->sprite = mouseDown && !released ? hand.clicked : hand.idle;
    }
}
