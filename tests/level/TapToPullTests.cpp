#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "level/TapToPull.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class TapToPullTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
        stage::Object& canvas = stage::Object::Create("Canvas");
        canvas.AddComponent<stage::RectTransform>();
        canvas.AddComponent<stage::Canvas>();
        hand = &stage::Object::Create("Hand", &canvas.transform());
        hand->AddComponent<stage::RectTransform>();
        image = &hand->AddComponent<stage::Image>();
        hint = &canvas.AddComponent<TapToPull>();
        hint->handImage = image;
        hint->handDownSprite = stage::Sprite::Load("sprites/hud/pause.svg");
        hint->handUpSprite = stage::Sprite::Load("sprites/hud/restart.svg");
    }
    float Scale() const { return hand->transform().localScale().x; }

    stage::Object* hand = nullptr;
    stage::Image* image = nullptr;
    TapToPull* hint = nullptr;
};

TEST_F(TapToPullTest, PressesHoldsTwoSecondsAndLetsGoOverAndOver) {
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
        const float scale = Scale();
        if (m.scale > 0.0f) {
            EXPECT_FLOAT_EQ(scale, m.scale) << m.frame;
        } else {
            EXPECT_GT(scale, 0.8f) << m.frame;
        }
        EXPECT_EQ(image->sprite() == hint->handDownSprite, m.down) << m.frame;
    }
}

// Letting go plays the press backwards in time's direction: after as many frames, the hand has
// grown back by as much as it had shrunk, quickly at first.
TEST_F(TapToPullTest, LettingGoMirrorsThePress) {
    std::vector<float> pressing;
    std::vector<float> lettingGo;
    bool pressed = false;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        const float scale = Scale();
        if (!lettingGo.empty() && scale == 1.0f) {
            break;  // let go: the next press begins
        }
        pressed = pressed || scale == TapToPull::PressedScale;
        if (scale > TapToPull::PressedScale && scale < 1.0f) {
            (pressed ? lettingGo : pressing).push_back(scale);
        }
    }
    ASSERT_GE(pressing.size(), 2u);
    ASSERT_EQ(lettingGo.size(), pressing.size());
    for (size_t i = 0; i < pressing.size(); ++i) {
        EXPECT_NEAR(1.0f - pressing[i], lettingGo[i] - TapToPull::PressedScale, 1e-5f) << i;
    }
}

}  // namespace
