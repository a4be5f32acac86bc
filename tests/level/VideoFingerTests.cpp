/*
 * Runs a VideoFinger in a small engine world with one camera. Mouse positions and buttons are fed
 * in by hand and take effect through RunFrames, so each check comes after a frame. Input and
 * cursor visibility are shared by the whole program, which is why the fixture puts them back
 * around a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "level/VideoFinger.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"

namespace {

class VideoFingerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Application::SetAssetsPath(std::filesystem::absolute("assets").string());
        stage::InstallInput();
        stage::Input::Reset();
        stage::Object::Create("Camera").AddComponent<stage::Camera>();
    }
    void TearDown() override {
        stage::Input::Reset();
        // The finger hides the cursor, and that would otherwise outlast the test.
        stage::Cursor::SetVisible(true);
        EngineTest::TearDown();
    }
};

TEST_F(VideoFingerTest, HidesTheCursorFollowsTheMouseAndSwapsHands) {
    stage::Object& object = stage::Object::Create("Video Finger");
    VideoFinger& finger = object.AddComponent<VideoFinger>();
    finger.sr = &object.AddComponent<stage::SpriteRenderer>();
    const auto sprite = [](const char* path) { return stage::Sprite::Load(path); };
    finger.fingerAssets = {{sprite("sprites/hud/hand.svg"), sprite("sprites/hud/hand_pressed.svg")},
                           {sprite("sprites/hud/pause.svg"), sprite("sprites/hud/restart.svg")}};
    // The world point is projected to the screen first, so the finger has to map the mouse back to
    // (1.5, -2) through the same camera.
    const stage::Vector3 target = stage::Camera::main()->WorldToScreenPoint({1.5f, -2.0f, 0.0f});
    stage::Input::FeedMousePosition({target.x, target.y});
    RunFrames(1);
    EXPECT_FALSE(stage::Cursor::visible());
    EXPECT_NEAR(object.transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(object.transform().position().y, -2.0f, 1e-3f);
    EXPECT_EQ(finger.sr->sprite, finger.fingerAssets[0].idle);

    struct Step {
        int button;
        bool down;
        int hand;
        bool clicked;
    };
    // The rows build on each other, because fingerIdx carries over: with two hands the right
    // button goes from 0 to 1, and the next press from 1 back to 0.
    const Step steps[] = {
        {0, true, 0, true},                         // pressed while held
        {0, false, 0, false},                       // lifted on release
        {1, true, 1, false},                        // the right button takes the next hand
        {1, false, 1, false}, {1, true, 0, false},  // and wraps round
    };
    for (const Step& s : steps) {
        stage::Input::FeedMouseButton(s.button, s.down);
        RunFrames(1);
        const VideoFinger::FingerAsset& hand = finger.fingerAssets[static_cast<size_t>(s.hand)];
        EXPECT_EQ(finger.fingerIdx, s.hand);
        EXPECT_EQ(finger.sr->sprite, s.clicked ? hand.clicked : hand.idle);
    }
}

}  // namespace
