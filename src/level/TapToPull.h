#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

// A hand on the screen that presses, holds for two seconds and lets go, over and over: the hint
// that holding a finger down sends the dudes.
class TapToPull final : public stage::Component {
public:
    static constexpr float PressDuration = 0.1f;  // seconds down, and again up
    static constexpr float HoldDuration = 2.0f;
    static constexpr float PressedScale = 0.8f;

    void Fields(stage::FieldVisitor& fields) override;
    void Start() override;

    stage::Ref<stage::Image> handImage;
    stage::Sprite handDownSprite;
    stage::Sprite handUpSprite;

private:
    stage::Sequence Tap();
    stage::Sequence Press(bool down);
};
