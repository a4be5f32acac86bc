#include <gtest/gtest.h>

#include "level/GameCamera.h"
#include "platform/core/Object.h"
#include "support/EngineTest.h"

namespace {

using stage::Rect;

// Portrait 9:16 shows 0.5625 units of width per unit of height.
TEST(GameCamera, FitsTheFrameWithThreeUnitsAboveAndBelow) {
    struct Case {
        Rect bounds;
        float aspect;
        float size;
    };
    const Case cases[] = {
        {{0, 0, 14, 26}, 0.5625f, 16.0f},   // taller than the screen: the height decides
        {{-5, 2, 18, 10}, 0.5625f, 16.0f},  // wider: 18 / 0.5625 / 2
        {{0, 0, 9, 10}, 0.5625f, 8.0f},     // exactly the screen's shape: either gives 8
        {{0, 0, 4, 0}, 0.5f, 4.0f},         // a flat frame still keeps its margins
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GameCamera::FittingSize(c.bounds, c.aspect), c.size);
    }
}

// A bar over the top eighth of the view: the uncovered seven eighths hold the frame and its
// margins, and the frame sits in their middle.
TEST(GameCamera, FitsTheFrameBelowTheTopBar) {
    struct Case {
        Rect bounds;
        float aspect;
        float size;
        float centerY;
    };
    const Case cases[] = {
        {{0, 0, 14, 22}, 0.5625f, 16.0f, 13.0f},  // (22 + 6) / 0.875 high: the height decides
        {{-5, 2, 18, 10}, 0.5625f, 16.0f, 9.0f},  // the width still decides, the bar fits above
        {{0, 0, 9, 10}, 0.5625f, 16.0f / 1.75f, 5.0f + 16.0f / 14.0f},  // was exactly the shape
    };
    for (const Case& c : cases) {
        const float size = GameCamera::FittingSize(c.bounds, c.aspect, 0.125f);
        EXPECT_FLOAT_EQ(size, c.size);
        const stage::Vector2 center = GameCamera::FramedCenter(c.bounds, size, 0.125f);
        EXPECT_FLOAT_EQ(center.x, c.bounds.center().x);
        EXPECT_FLOAT_EQ(center.y, c.centerY);
        // What shows below the bar holds the frame with at least 3 units above and below.
        const float barBottom = center.y + size - 2.0f * size * 0.125f;
        EXPECT_GE(barBottom - c.bounds.yMax(), 3.0f - 1e-4f);
        EXPECT_GE(c.bounds.y - (center.y - size), 3.0f - 1e-4f);
    }
    // No bar, no change.
    EXPECT_EQ(GameCamera::FramedCenter({0, 0, 14, 26}, 16.0f, 0.0f), stage::Vector2(7, 13));
}

class GameCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Object& camObject = stage::Object::Create("Camera");
        camObject.transform().SetPosition({0, 0, -10});
        cam = &camObject.AddComponent<stage::Camera>();
        cam->orthographicSize = 8.0f;
        cam->SetAspect(0.5625f);
        background = &stage::Object::Create("Background").transform();
        gameCamera = &camObject.AddComponent<GameCamera>();
        gameCamera->cam = cam;
        gameCamera->backgroundTransform = background;
    }

    stage::Camera* cam = nullptr;
    stage::Transform* background = nullptr;
    GameCamera* gameCamera = nullptr;
};

TEST_F(GameCameraTest, FirstFramingIsImmediateAndLaterOnesGlide) {
    gameCamera->Setup({0, 0, 14, 26}, false);
    EXPECT_FLOAT_EQ(gameCamera->initSize, 8.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 16.0f);
    EXPECT_EQ(cam->transform().position(), stage::Vector3(7, 13, -10));
    EXPECT_FLOAT_EQ(background->localScale().x, 2.0f);

    gameCamera->Setup({20, 0, 9, 10}, true);
    RunFrames(5);  // 0.1 s into the 0.3 s glide
    EXPECT_GT(cam->orthographicSize, 8.0f);
    EXPECT_LT(cam->orthographicSize, 16.0f);
    EXPECT_GT(cam->transform().position().x, 7.0f);
    RunFrames(20);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8.0f);
    EXPECT_EQ(cam->transform().position(), stage::Vector3(24.5f, 5, -10));
    EXPECT_FLOAT_EQ(background->localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(gameCamera->initSize, 8.0f);  // taken once
}

TEST_F(GameCameraTest, ANewViewShapeRefitsTheFrameAtOnceEvenMidGlide) {
    gameCamera->Setup({0, 0, 9, 10}, false);
    cam->SetAspect(0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.0f);  // 9 units wide now need 18 high
    EXPECT_FLOAT_EQ(background->localScale().x, 9.0f / 8.0f);

    gameCamera->Setup({20, 0, 18, 10}, true);
    RunFrames(5);
    cam->SetAspect(0.75f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12.0f);
    EXPECT_EQ(cam->transform().position(), stage::Vector3(29, 5, -10));
    RunFrames(20);  // the cut glide does not come back
    EXPECT_FLOAT_EQ(cam->orthographicSize, 12.0f);
    EXPECT_EQ(cam->transform().position(), stage::Vector3(29, 5, -10));
}

}  // namespace
