// Frames drawn through the whole pipeline (scene, render system, SDL backend, software renderer)
// and read back, checked loosely at a few points so that art changes do not break them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlOffscreen.h"
#include "support/EngineTest.h"

namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class RenderedFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The built game's assets: the fonts are copied beside the program at build time.
        stage::Application::LocateAssets(nullptr);
        ASSERT_TRUE(stage::ProjectSettings::LoadFromAssets());
        stage::RegisterRenderComponents();
        std::string error;
        offscreen_ = stage::SdlOffscreen::Create(540, 960, error);
        ASSERT_NE(offscreen_, nullptr) << error;
        stage::RenderSystem::SetBackend(&offscreen_->backend());
        stage::Log::SetQuiet(true);
        listener_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view line) {
            if (level == stage::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        stage::Log::RemoveListener(listener_);
        stage::Log::SetQuiet(false);
        EngineTest::TearDown();
        stage::RenderSystem::SetBackend(nullptr);
        offscreen_.reset();
    }

    void DrawFrame() {
        stage::Engine::RunFrame(0.0f);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(offscreen_->backend().ReadPixels(rgba_, width, height));
        ASSERT_EQ(width, 540);
        ASSERT_EQ(height, 960);
    }
    // x right, y down from the top left.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    int CountInBox(int x0, int y0, int x1, int y1, bool (*match)(Rgb)) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += match(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : errors) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> errors;

private:
    std::unique_ptr<stage::SdlOffscreen> offscreen_;
    std::vector<uint8_t> rgba_;
    int listener_ = 0;
};

bool Near(Rgb c, Rgb want, int tolerance = 24) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

bool IsMagenta(Rgb c) {
    return c.r > 200 && c.g < 60 && c.b > 200;
}

bool IsDarkInk(Rgb c) {
    return c.r < 110 && c.g < 100 && c.b < 130;
}

// A rock keeps what it built while it stands still on screen; moving, recolouring or leaving the
// picture and coming back must each show at once.
TEST_F(RenderedFrameTest, RockFollowsItsPlaceAndColourFromFrameToFrame) {
    stage::Object& camera = stage::Object::Create("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<stage::Camera>().backgroundColor = stage::Color(0, 0, 0, 1);
    stage::Object& object = stage::Object::Create("Rock");
    auto& rock = object.AddComponent<stage::PolygonRenderer>();
    rock.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    rock.color = stage::Color(1, 0, 0, 1);
    rock.outlineColor = stage::Color(1, 1, 1, 1);
    rock.outlineWidth = 0.1f;
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};

    DrawFrame();  // 96 pixels a unit around the middle (270, 480)
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), red));
    EXPECT_TRUE(Near(At(318, 480), white)) << "the outline on the right edge";

    object.transform().SetPosition({2, 0, 0});
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), black));
    EXPECT_TRUE(Near(At(462, 480), red));
    EXPECT_TRUE(Near(At(510, 480), white));

    rock.color = stage::Color(0, 1, 0, 1);
    DrawFrame();
    EXPECT_TRUE(Near(At(462, 480), green));

    object.transform().SetPosition({100, 0, 0});
    DrawFrame();
    EXPECT_TRUE(Near(At(462, 480), black));
    object.transform().SetPosition({-2, 0, 0});
    DrawFrame();
    EXPECT_TRUE(Near(At(78, 480), green));
    EXPECT_TRUE(Near(At(30, 480), white));
}

// A rock found off the picture is not looked at again until something moves: it must show at once
// when its parent brings it back or the camera turns to it, and two rocks swapping their order
// after many frames swap on screen.
TEST_F(RenderedFrameTest, RocksOffThePictureAndInTheirOrderFollowWhatMoved) {
    stage::Object& cameraObject = stage::Object::Create("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<stage::Camera>().backgroundColor = stage::Color(0, 0, 0, 1);
    stage::Object& level = stage::Object::Create("Level");
    auto addRock = [&level](stage::Color color) -> stage::PolygonRenderer& {
        stage::Object& object = stage::Object::Create("Rock");
        object.transform().SetParent(&level.transform(), false);
        auto& rock = object.AddComponent<stage::PolygonRenderer>();
        rock.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
        rock.color = color;
        return rock;
    };
    stage::PolygonRenderer& red = addRock(stage::Color(1, 0, 0, 1));
    stage::PolygonRenderer& blue = addRock(stage::Color(0, 0, 1, 1));
    red.sortingOrder = 1;
    const Rgb redPixel{255, 0, 0};
    const Rgb bluePixel{0, 0, 255};
    const Rgb black{0, 0, 0};

    level.transform().SetPosition({50, 0, 0});
    DrawFrame();
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), black));
    level.transform().SetPosition({0, 0, 0});
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), redPixel)) << "brought back by its parent, on top by its order";

    cameraObject.transform().SetPosition({50, 0, -10});
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), black));
    cameraObject.transform().SetPosition({0, 0, -10});
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), redPixel)) << "the camera turned back to it";

    blue.sortingOrder = 2;
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 480), bluePixel)) << "blue now drawn over red";
}

// A camera that draws into a texture, shown by a quad elsewhere in the same frame: the quad shows
// this frame's world as that camera sees it, over the camera's own background.
TEST_F(RenderedFrameTest, AQuadShowsWhatACameraDrewIntoItsTextureThisFrame) {
    stage::Object& camera = stage::Object::Create("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<stage::Camera>().backgroundColor = stage::Color(0, 0, 0, 1);
    // The mirror sees the 2 x 2 units around (0, 3); the screen shows that at (0, -2).
    stage::Object& mirrorObject = stage::Object::Create("Mirror");
    mirrorObject.transform().SetPosition({0, 3, -10});
    auto& mirror = mirrorObject.AddComponent<stage::Camera>();
    mirror.orthographicSize = 1.0f;
    mirror.backgroundColor = stage::Color(0, 1, 0, 1);
    mirror.targetTexture = std::make_shared<stage::RenderTexture>(64, 64);
    stage::Object& quadObject = stage::Object::Create("Quad");
    quadObject.transform().SetPosition({0, -2, 0});
    quadObject.transform().SetLocalScale({2, 2, 1});
    auto& quad = quadObject.AddComponent<stage::MeshRenderer>();
    quad.cameraView = stage::Ref<stage::Camera>(&mirror);
    // A red half-unit square in the top right quarter of the mirror's view.
    stage::Object& rockObject = stage::Object::Create("Rock");
    rockObject.transform().SetPosition({0.5f, 3.5f, 0});
    auto& rock = rockObject.AddComponent<stage::PolygonRenderer>();
    rock.SetPoints({{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}});
    rock.color = stage::Color(1, 0, 0, 1);
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb black{0, 0, 0};

    DrawFrame();  // the quad covers 174..366 x 576..768, its middle at (270, 672)
    EXPECT_TRUE(Near(At(318, 624), red)) << "the rock in the quad's top right quarter";
    EXPECT_TRUE(Near(At(222, 720), green)) << "the mirror's background elsewhere";
    EXPECT_TRUE(Near(At(270, 528), black)) << "nothing beyond the quad";
    EXPECT_TRUE(Near(At(318, 144), red)) << "the rock itself, seen by the main camera";

    rockObject.transform().SetPosition({-0.5f, 2.5f, 0});
    DrawFrame();
    EXPECT_TRUE(Near(At(222, 720), red)) << "moved, shown in the same frame";
    EXPECT_TRUE(Near(At(318, 624), green));

    // Without its camera the quad has nothing to show.
    mirror.SetEnabled(false);
    mirror.targetTexture = std::make_shared<stage::RenderTexture>(64, 64);
    DrawFrame();
    EXPECT_TRUE(Near(At(270, 672), black));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first frame, and a later one drawn from the textures made for steady sizes and turns.
TEST_F(RenderedFrameTest, SpritesTestbedShowsItsPictures) {
    ASSERT_TRUE(stage::SceneManager::LoadSceneNow("testbeds/sprites"));
    for (const int frame : {1, 2, 3}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        DrawFrame();
        // Sky behind everything, a red dude, a gold coin, the grey rock at the bottom.
        EXPECT_TRUE(Near(At(10, 600), {0xBF, 0xE3, 0xF2}, 6));
        EXPECT_TRUE(Near(At(83, 275), {0xFF, 0x8A, 0x7A}));
        // The purple dude turned 45 degrees anticlockwise: its head leans left.
        EXPECT_TRUE(Near(At(435, 376), {0xB3, 0x9D, 0xDB}));
        const Rgb coin = At(208, 398);
        EXPECT_TRUE(coin.r > 200 && coin.g > 140 && coin.b < 120);
        const Rgb rock = At(270, 950);
        EXPECT_TRUE(rock.r < rock.b && rock.g < rock.b && rock.b > 130 && rock.b < 210);
        // The title's letters on the banner.
        EXPECT_GT(CountInBox(60, 50, 480, 95, IsDarkInk), 500);
        // Nothing fell back to the placeholder.
        EXPECT_EQ(CountInBox(0, 0, 540, 960, IsMagenta), 0);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A missing picture or font is named in the log and shows as magenta, and the frame goes on.
TEST_F(RenderedFrameTest, MissingArtShowsAsThePlaceholder) {
    stage::Object& camera = stage::Object::Create("Camera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<stage::Camera>().backgroundColor = stage::Color(0, 0, 0, 1);

    stage::Object& ghost = stage::Object::Create("Ghost");
    ghost.transform().SetPosition({-1, 2, 0});
    ghost.AddComponent<stage::SpriteRenderer>().sprite =
        stage::Sprite::Load("sprites/never_drawn.svg", 64);

    stage::Object& sign = stage::Object::Create("Sign");
    sign.transform().SetPosition({0, -2, 0});
    auto& text = sign.AddComponent<stage::TextMesh>();
    text.text = "Hello";
    text.font = stage::Font::Load("fonts/NeverShipped.ttf");
    text.fontSize = 40;
    text.characterSize = 0.1f;
    text.anchor = stage::TextAnchor::MiddleCenter;

    DrawFrame();
    EXPECT_TRUE(Logged("sprites/never_drawn.svg"));
    EXPECT_TRUE(Logged("fonts/NeverShipped.ttf"));
    // The ghost covers about 96 x 96 pixels around (174, 288), the sign's bars the row at y 672.
    EXPECT_GT(CountInBox(130, 244, 218, 332, IsMagenta), 1000);
    EXPECT_GT(CountInBox(170, 650, 370, 694, IsMagenta), 200);
}

}  // namespace
