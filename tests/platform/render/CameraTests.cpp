/*
 * Checks that a camera maps points between screen pixels, the 0 to 1 viewport and the world, that
 * its drawing matrix agrees with those conversions, and which camera counts as the main one. The
 * numbers rest on the view being twice the orthographic size tall and as wide as the aspect makes
 * it, with the aspect taken from the screen, from a target texture or from a value set by hand.
 * The last test is about loading: it reads a render texture's size from JSON and needs no camera.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/LoadError.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "support/EngineTest.h"

namespace {

using stage::Vector2;
using stage::Vector3;

// The least a field reader can be given. It finds no objects, which is enough for a texture size
// since that refers to none. The label is a member because it is returned by reference.
class FixtureLoadContext : public stage::LoadContext {
public:
    stage::Object* FindObject(std::string_view /*id*/) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_ = "test";
};

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stage::Screen::SetSize(540, 960);
    }
    // Tests here resize the screen, so it is put back for whatever runs next.
    void TearDown() override {
        stage::Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }

    // `size` is half the height of the view in world units; `turn` is in degrees about z,
    // anticlockwise when positive.
    static stage::Camera& MakeCamera(Vector3 position, float size, float turn = 0.0f) {
        stage::Object& object = stage::Object::Create("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.0f, 0.0f, turn});
        auto& camera = object.AddComponent<stage::Camera>();
        camera.orthographicSize = size;
        return camera;
    }
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Screen pixels from the bottom left, viewport 0..1, world units; z is the distance in front of
// the camera on the way in and comes back as world z.
TEST_F(CameraTest, ConvertsBetweenScreenViewportAndWorld) {
    // One point written in three ways, so each row checks all six conversions. In "moved and
    // zoomed" the view is 20 tall and 11.25 wide around (3, -2), so its bottom left is (3 - 5.625,
    // -2 - 10) = (-2.625, -12), and a distance of 4 from a camera at z -10 gives z -6. Points
    // outside the view are carried on, not clamped: pixel -270 of 540 is viewport -0.5.
    struct Case {
        const char* name;
        Vector3 position;
        float size;
        float turn;      // degrees about z
        Vector3 screen;  // pixels, z = distance in front
        Vector3 viewport;
        Vector3 world;
    };
    // 540 x 960: the view is 2 x size tall and 0.5625 times that wide.
    const Case cases[] = {
        {"centre", {0, 0, -10}, 5, 0, {270, 480, 10}, {0.5f, 0.5f, 10}, {0, 0, 0}},
        {"bottom left", {0, 0, -10}, 5, 0, {0, 0, 10}, {0, 0, 10}, {-2.8125f, -5, 0}},
        {"top right", {0, 0, -10}, 5, 0, {540, 960, 10}, {1, 1, 10}, {2.8125f, 5, 0}},
        {"off screen", {0, 0, -10}, 5, 0, {-270, 1440, 10}, {-0.5f, 1.5f, 10}, {-5.625f, 10, 0}},
        {"moved and zoomed", {3, -2, -10}, 10, 0, {0, 0, 4}, {0, 0, 4}, {-2.625f, -12, -6}},
        // Turned a quarter anticlockwise, the view's right is the world's up.
        {"turned", {1, 1, -10}, 5, 90, {540, 480, 10}, {1, 0.5f, 10}, {1, 3.8125f, 0}},
    };
    for (const Case& c : cases) {
        // Clears away the camera of the row before. The rows still count on a screen of 540 x 960
        // after it.
        stage::Engine::Reset();
        const stage::Camera& camera = MakeCamera(c.position, c.size, c.turn);
        ExpectNear(camera.ScreenToViewportPoint(c.screen), c.viewport, c.name);
        ExpectNear(camera.ViewportToScreenPoint(c.viewport), c.screen, c.name);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world, c.name);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.name);
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.name);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.name);
    }
}

TEST_F(CameraTest, FollowsTheScreenUnlessItsAspectIsSet) {
    stage::Camera& camera = MakeCamera({0, 0, -10}, 5);
    // Resized after the camera was made: the aspect has to follow the screen and not keep the
    // value from creation. A height of 500 pixels over 10 units gives 50 pixels per unit, and a
    // half height of 5 at aspect 2 a half width of 10.
    stage::Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    ExpectNear(camera.ScreenToWorldPoint({1000, 500, 10}), {10, 5, 0}, "landscape");
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 50.0f);

    camera.SetAspect(1.0f);
    ExpectNear(camera.ViewportToWorldPoint({1, 1, 10}), {5, 5, 0}, "square");
    // Goes back to following the screen, 1000 / 500 = 2, not to the portrait aspect the camera was
    // created with.
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

// The drawing matrix agrees with the conversions, with y flipped to run down from the top.
TEST_F(CameraTest, PixelMatrixPutsTheWorldWhereTheScreenPointsAre) {
    const stage::Camera& camera = MakeCamera({1.5f, -0.5f, -10}, 4, 30);
    const stage::DrawMatrix m = camera.WorldToPixelMatrix();
    // The second point is the camera's own position, so it lands in the middle at (270, 480). The
    // last lies outside the view and must still agree.
    for (const Vector2 world :
         {Vector2(0, 0), Vector2(1.5f, -0.5f), Vector2(-3, 2), Vector2(4, 7)}) {
        const Vector3 screen = camera.WorldToScreenPoint(Vector3(world));
        const Vector2 pixel = m.Apply(world);
        EXPECT_NEAR(pixel.x, screen.x, 1e-3f);
        EXPECT_NEAR(pixel.y, 960.0f - screen.y, 1e-3f);
    }
    // 960 pixels over a view 2 x 4 units tall; the turn of the camera does not change it.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 120.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(stage::Camera::main(), nullptr);
    stage::Camera& first = MakeCamera({0, 0, -10}, 5);
    stage::Camera& second = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(stage::Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(stage::Camera::main(), &second);
    second.isMain = false;
    EXPECT_EQ(stage::Camera::main(), nullptr);
    // The first camera takes over again, so the answer follows the present state of the cameras
    // and is not remembered from an earlier call.
    first.SetEnabled(true);
    EXPECT_EQ(stage::Camera::main(), &first);
}

// A camera that draws into a texture works in that texture's pixels, whatever the screen, and
// never stands in for the main camera.
TEST_F(CameraTest, ATargetCameraWorksInItsTexturesPixelsAndIsNeverMain) {
    // The texture of 200 x 50 has an aspect of 4, so a view 4 tall is 16 wide: x from -6 to 10 and
    // y from -3 to 1 around (2, -1). 50 pixels over 4 units give 12.5 per unit.
    stage::Camera& mirror = MakeCamera({2, -1, -10}, 2);
    mirror.targetTexture = std::make_shared<stage::RenderTexture>(200, 50);
    EXPECT_EQ(stage::Camera::main(), nullptr);
    EXPECT_EQ(mirror.pixelWidth(), 200);
    EXPECT_EQ(mirror.pixelHeight(), 50);
    EXPECT_FLOAT_EQ(mirror.aspect(), 4.0f);
    EXPECT_FLOAT_EQ(mirror.PixelsPerUnit(), 12.5f);
    // The view's corners land on the texture's corners (y down from the top left).
    const stage::DrawMatrix m = mirror.WorldToPixelMatrix();
    ExpectNear(Vector3(m.Apply(Vector2(-6, 1))), {0, 0, 0}, "top left");
    ExpectNear(Vector3(m.Apply(Vector2(10, -3))), {200, 50, 0}, "bottom right");
    // The view is now 8 wide, x from -2 to 6, but still fills all 200 pixels: 25 pixels per unit
    // across against 12.5 down.
    mirror.SetAspect(2.0f);
    ExpectNear(Vector3(mirror.WorldToPixelMatrix().Apply(Vector2(6, -3))), {200, 50, 0},
               "a set aspect stretches the view over the texture");

    // Created after the mirror and yet main, since the mirror is passed over while it has a
    // target.
    stage::Camera& screen = MakeCamera({0, 0, -10}, 5);
    EXPECT_EQ(stage::Camera::main(), &screen);
    EXPECT_EQ(screen.pixelWidth(), 540);
}

// {"width", "height"} in whole pixels from 1 to 2048.
TEST(RenderTextureFieldTest, ReadsAWholePixelSizeAndRefusesAnythingElse) {
    struct Case {
        const char* json;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"width": 256, "height": 64})", true},
        {R"({"width": 1, "height": 2048})", true},
        {R"(null)", true},
        {R"({"width": 0, "height": 64})", false},
        {R"({"width": 2049, "height": 64})", false},
        {R"({"width": 256})", false},
        {R"({"width": 25.5, "height": 64})", false},
        {R"({"width": "256", "height": 64})", false},
        {R"([256, 64])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh and null for each row, so a texture left by one row cannot pass for the result of
        // the next.
        std::shared_ptr<stage::RenderTexture> texture;
        FixtureLoadContext context;
        if (c.accepted) {
            stage::FieldCodec<std::shared_ptr<stage::RenderTexture>>::Read(
                nlohmann::json::parse(c.json), texture, context);
            // null is a valid value that means no texture; the other accepted rows must create
            // one.
            EXPECT_EQ(texture == nullptr, std::string(c.json) == "null");
        } else {
            EXPECT_THROW(stage::FieldCodec<std::shared_ptr<stage::RenderTexture>>::Read(
                             nlohmann::json::parse(c.json), texture, context),
                         stage::LoadError);
        }
    }
    std::shared_ptr<stage::RenderTexture> texture;
    FixtureLoadContext context;
    // Width and height differ, so reading them the wrong way round would show.
    stage::FieldCodec<std::shared_ptr<stage::RenderTexture>>::Read(
        nlohmann::json::parse(R"({"width": 300, "height": 20})"), texture, context);
    EXPECT_EQ(texture->width(), 300);
    EXPECT_EQ(texture->height(), 20);
}

}  // namespace
