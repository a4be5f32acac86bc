#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// One look of the recording hand: lifted and pressed.
struct VideoFingerAsset {
    stage::Sprite idle;
    stage::Sprite clicked;
};

template <>
struct stage::FieldCodec<VideoFingerAsset> {
    static void Read(const nlohmann::json& v, VideoFingerAsset& out, LoadContext& context);
};

// A hand that stands in for the mouse cursor while the game is recorded for a video: the system
// cursor is hidden, the hand follows the mouse and looks pressed while the left button is held,
// and the right button changes to the next hand.
class VideoFinger final : public stage::Component {
public:
    using FingerAsset = VideoFingerAsset;

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void Update() override;

    // Authored.
    stage::Ref<stage::SpriteRenderer> sr;
    std::vector<FingerAsset> fingerAssets;

    // Run-time state.
    int fingerIdx = 0;
    bool mouseDown = false;
};
