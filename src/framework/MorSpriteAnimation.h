#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace stage {
class SpriteRenderer;
}

namespace Morva {

// Flip-book frames on the object's sprite renderer, in a loop, each shown for frameDuration. The
// first change shows frame 1: frame 0 is the one the renderer starts with.
class MorSpriteAnimation final : public stage::Component {
public:
    // Shows the next frame.
    void UpdateSprite();

    int spriteIdx() const { return spriteIdx_; }

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;
    void Update() override;

    std::vector<stage::Sprite> sprites;  // the frames
    float frameDuration = 0.1f;          // seconds per frame

private:
    // Run-time state.
    stage::Ref<stage::SpriteRenderer> spriteRenderer_;  // on the same object
    int spriteIdx_ = 0;                                 // frame shown
    float timer_ = 0.0f;                                // left of the current frame
};

}  // namespace Morva
