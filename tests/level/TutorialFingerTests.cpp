#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/TutorialFinger.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineTest.h"

using stage::Vector2;

namespace {

// An L: 4 units right, then 4 up; 8 units in all.
const std::vector<Vector2> LPath{{0, 0}, {4, 0}, {4, 4}};
// A U whose last leg runs back above the first: 4 right, 2 up, 4 left; 10 units.
const std::vector<Vector2> UPath{{0, 0}, {4, 0}, {4, 2}, {0, 2}};

class TutorialFingerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::InstallInput();
        stage::Input::Reset();
        stage::Object& camera = stage::Object::Create("Camera");
        camera.transform().SetPosition({2, 1, -10});
        camera.AddComponent<stage::Camera>().orthographicSize = 8.0f;
    }
    void TearDown() override {
        stage::Input::Reset();
        EngineTest::TearDown();
    }

    // The finger with its hand, picture and line, woken once its path is set.
    TutorialFinger& Make(const std::vector<Vector2>& path) {
        stage::Object& root = stage::Object::Create("Tutorial");
        root.SetActive(false);
        stage::Object& hand = stage::Object::Create("Hand", &root.transform());
        stage::Object& picture = stage::Object::Create("Picture", &hand.transform());
        stage::Object& line = stage::Object::Create("Line", &root.transform());
        finger = &root.AddComponent<TutorialFinger>();
        finger->path = path;
        finger->fingerTransform = &hand.transform();
        finger->handSpriteRenderer = &picture.AddComponent<stage::SpriteRenderer>();
        finger->lineRenderer = &line.AddComponent<stage::LineRenderer>();
        root.SetActive(true);
        return *finger;
    }

    static void Finger(Vector2 world, bool down) {
        const stage::Vector3 screen =
            stage::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        stage::Input::FeedMousePosition({screen.x, screen.y});
        stage::Input::FeedMouseButton(0, down);
        RunFrames(1);
    }

    TutorialFinger* finger = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

TEST_F(TutorialFingerTest, PositionsAlongThePath) {
    const TutorialFinger& f = Make(LPath);
    struct Case {
        float fraction;
        Vector2 pos;
        int index;
    };
    const Case cases[] = {
        {0.0f, {0, 0}, 0},   {0.25f, {2, 0}, 0},
        {0.5f, {4, 0}, 0},  // a segment's end still belongs to it
        {0.625f, {4, 1}, 1}, {1.0f, {4, 4}, 1},
        {1.5f, {4, 4}, 2},  // past the end: the last point
    };
    for (const Case& c : cases) {
        ExpectNear(f.GetPos(c.fraction), c.pos, "GetPos");
        EXPECT_EQ(f.GetPathIdx(c.fraction), c.index) << c.fraction;
    }
}

TEST_F(TutorialFingerTest, NormalizedPositionOfTheNearestPoint) {
    const TutorialFinger& f = Make(LPath);
    struct Case {
        Vector2 pos;
        float fraction;
    };
    const Case cases[] = {
        {{2, -1}, 0.25f},  // below the first leg
        {{5, 2}, 0.75f},   // right of the second leg
        {{-3, 0}, 0.0f},   // before the start
        {{9, 9}, 1.0f},    // beyond the end
        {{3, 1}, 0.375f},  // one unit from both legs: the first leg keeps it
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(f.GetNormalizedPos(c.pos), c.fraction, 1e-5f) << c.pos.x << "," << c.pos.y;
    }
}

TEST_F(TutorialFingerTest, ProgressFollowsTheFingerForwardOnly) {
    const TutorialFinger& f = Make(UPath);
    struct Case {
        float from;
        Vector2 finger;
        float to;
        const char* why;
    };
    const Case cases[] = {
        {0.0f, {2.5f, 0.3f}, 0.25f, "along the first leg"},
        {0.3f, {1.0f, 0.0f}, 0.3f, "backwards never moves it back"},
        {0.0f, {5.0f, 1.0f}, 0.5f, "round the corner onto the next leg"},
        {0.0f, {1.0f, 1.2f}, 0.1f, "the return leg above is nearer, but the path turns away first"},
        {0.995f, {4.0f, 0.0f}, 0.995f, "settled at the end"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(f.GetNextNormalizedPos(c.from, c.finger), c.to, 1e-5f) << c.why;
    }
    // The nearest point of the whole path lies on the return leg.
    EXPECT_NEAR(f.GetNormalizedPos({1.0f, 1.2f}), 0.9f, 1e-5f);
}

TEST_F(TutorialFingerTest, ATracedFingerMovesTheProgressWithinReach) {
    TutorialFinger& f = Make(LPath);
    RunFrames(2);
    struct Step {
        Vector2 finger;
        bool down;
        float traced;  // after the frame
        const char* why;
    };
    const Step steps[] = {
        {{0, 6}, true, 0.0f, "put down 6 units from the progress: ignored"},
        {{3, 4.2f}, true, 0.0f, "dragged closer but still 5 units off: ignored"},
        {{1, 1}, true, 0.125f, "within reach: the progress follows"},
        {{3, 0}, true, 0.375f, ""},
        {{1, 0}, true, 0.375f, "dragged back: the progress stays"},
        {{3.5f, 0}, false, 0.375f, "lifted: the last frame does not count"},
        {{3.5f, 0}, true, 0.4375f, "touched again near it: goes on from there"},
    };
    for (const Step& s : steps) {
        Finger(s.finger, s.down);
        EXPECT_NEAR(f.traced(), s.traced, 1e-4f) << s.why;
        const PlayerController::PlayerInput read = f.ReadInput();
        EXPECT_TRUE(read.fingerDown) << s.why;
        ExpectNear(read.fingerPos, f.GetPos(f.traced()), s.why);
    }
    // What is left to trace is drawn from the end back to the progress point.
    ASSERT_EQ(f.lineRenderer->positionCount(), 3);
    ExpectNear(f.lineRenderer->GetPosition(0).xy(), {4, 4}, "line start");
    ExpectNear(f.lineRenderer->GetPosition(1).xy(), {4, 0}, "line corner");
    ExpectNear(f.lineRenderer->GetPosition(2).xy(), {3.5f, 0}, "line end");
}

TEST_F(TutorialFingerTest, TracingToTheEndHidesTheHandAndCompletesOnTheNextRead) {
    TutorialFinger& f = Make(LPath);
    RunFrames(2);
    for (const Vector2 p : std::vector<Vector2>{{1, 0}, {3, 0}, {4, 1}, {4, 3.95f}}) {
        Finger(p, true);
    }
    RunFrames(1);
    EXPECT_FLOAT_EQ(f.traced(), 1.0f);
    EXPECT_FALSE(f.fingerTransform->object().activeSelf());
    EXPECT_FALSE(f.lineRenderer->enabled());
    EXPECT_FALSE(f.FingerMovementCompleted());
    // The read after the end still holds the hook, on the end, and marks the movement completed.
    const PlayerController::PlayerInput last = f.ReadInput();
    EXPECT_TRUE(last.fingerDown);
    ExpectNear(last.fingerPos, {4, 4}, "end");
    EXPECT_TRUE(f.FingerMovementCompleted());
    EXPECT_FALSE(f.ReadInput().fingerDown);
}

TEST_F(TutorialFingerTest, TheHandRunsAheadPressedAndComesBackLifted) {
    TutorialFinger& f = Make(LPath);
    f.pressedHandSprite = stage::Sprite::Load("sprites/hud/hand_pressed.svg");
    RunFrames(2);
    Finger({1, 0}, true);
    // At 0.1 of the path per second the hand gets 0.1 ahead after a second, then runs back.
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Finger({1, 0}, true);
        farthest = std::max(farthest, f.handPos());
    }
    EXPECT_NEAR(farthest, 0.125f + 0.1f, 0.01f);
    EXPECT_LT(f.handPos(), farthest);
    // Without a finger it waits at the progress point and plays the idle press.
    Finger({1, 0}, false);
    RunFrames(3);
    EXPECT_NEAR(f.handPos(), 0.125f, 1e-5f);
    ExpectNear(f.fingerTransform->position().xy(), {1, 0}, "hand at the progress");
}

}  // namespace
