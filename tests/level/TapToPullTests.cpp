#include <gtest/gtest.h>

#include <filesystem>

#include "level/TapToPull.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class TapToPullTest : public EngineTest {};

TEST_F(TapToPullTest, PressesHoldsTwoSecondsAndLetsGoOverAndOver) {
    stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
    stage::Object& canvas = stage::Object::Create("Canvas");
    canvas.AddComponent<stage::RectTransform>();
    canvas.AddComponent<stage::Canvas>();
    stage::Object& hand = stage::Object::Create("Hand", &canvas.transform());
    hand.AddComponent<stage::RectTransform>();
    auto& image = hand.AddComponent<stage::Image>();
    auto& hint = canvas.AddComponent<TapToPull>();
    hint.handImage = &image;
    hint.handDownSprite = stage::Sprite::Load("sprites/hud/pause.svg");
    hint.handUpSprite = stage::Sprite::Load("sprites/hud/restart.svg");

    struct Moment {
        int frame;    // 0.02 s each, from the start
        float scale;  // 0: on its way
        bool down;
    };
    const Moment moments[] = {
        {10, 0.8f, true},    // pressed within 0.1 s
        {100, 0.8f, true},   // held for 2 s
        {110, 0.0f, false},  // then let go
        {130, 0.8f, true},   // and pressed again
    };
    int frame = 0;
    for (const Moment& m : moments) {
        RunFrames(m.frame - frame);
        frame = m.frame;
        const float scale = hand.transform().localScale().x;
        if (m.scale > 0.0f) {
            EXPECT_FLOAT_EQ(scale, m.scale) << m.frame;
        } else {
            EXPECT_GT(scale, 0.8f) << m.frame;
        }
        EXPECT_EQ(image.sprite() == hint.handDownSprite, m.down) << m.frame;
    }
}

}  // namespace
