#include "platform/sdl/SdlRenderBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/Painter.h"
#include "platform/sdl/SdlOffscreen.h"
#include "support/TempDataFolder.h"

namespace {

using stage::Color32;
using stage::Vector2;

constexpr int Side = 200;

// A 32 x 32 picture of four coloured quarters, so every turn and mirror shows.
constexpr const char* QuartersSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
  <rect x="0" y="0" width="16" height="16" fill="#FF0000"/>
  <rect x="16" y="0" width="16" height="16" fill="#00FF00"/>
  <rect x="0" y="16" width="16" height="16" fill="#0000FF"/>
  <rect x="16" y="16" width="16" height="16" fill="#FFFF00"/>
</svg>)";

class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousAssets_ = stage::Application::AssetsPath();
        stage::Application::SetAssetsPath(folder_.Path());
        std::filesystem::create_directories(folder_.File("sprites"));
        std::ofstream(folder_.File("sprites/quarters.svg")) << QuartersSvg;
        quarters_ = stage::Sprite::Load("sprites/quarters.svg", 32);
        std::string error;
        offscreen_ = stage::SdlOffscreen::Create(Side, Side, error);
        ASSERT_NE(offscreen_, nullptr) << error;
    }
    void TearDown() override { stage::Application::SetAssetsPath(previousAssets_); }

    stage::SdlRenderBackend& backend() { return offscreen_->backend(); }

    void DrawFrame(const stage::Quad& corners, bool flipX, bool flipY) {
        backend().BeginFrame(stage::Color::black());
        painter_.Begin(backend(), Side, Side);
        painter_.DrawSprite(quarters_, corners, Color32{}, {0, 0, 1, 1}, flipX, flipY);
        painter_.End();
        backend().EndFrame();
        int width = 0;
        int height = 0;
        ASSERT_TRUE(backend().ReadPixels(rgba_, width, height));
    }
    Color32 At(Vector2 p) const {
        const size_t i =
            (static_cast<size_t>(std::lround(p.y)) * Side + static_cast<size_t>(std::lround(p.x))) *
            4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
    }

    stage::Sprite quarters_;

private:
    TempDataFolder folder_;
    std::string previousAssets_;
    std::unique_ptr<stage::SdlOffscreen> offscreen_;
    stage::Painter painter_;
    std::vector<uint8_t> rgba_;
};

const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 Yellow{255, 255, 0, 255};

bool Same(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// A 64-pixel square around (100, 100) turned `degrees` anticlockwise as seen (screen y runs
// down), and where the middle of each quarter of the picture lands: top left, top right, bottom
// left, bottom right.
struct Placement {
    stage::Quad corners;
    Vector2 quarters[4];
};

Placement Turned(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    auto place = [a](float x, float y) {
        // Offsets from the centre with y up, turned, then back to y down.
        const float c = std::cos(a);
        const float s = std::sin(a);
        return Vector2(100.0f + x * c - y * s, 100.0f - (x * s + y * c));
    };
    Placement p{};
    p.corners[0] = place(-32, -32);
    p.corners[1] = place(32, -32);
    p.corners[2] = place(32, 32);
    p.corners[3] = place(-32, 32);
    p.quarters[0] = place(-16, 16);
    p.quarters[1] = place(16, 16);
    p.quarters[2] = place(-16, -16);
    p.quarters[3] = place(16, -16);
    return p;
}

// Upright, mirrored and turned pictures land the same way on the first frame (textures from the
// shared raster steps), the second (a texture of the shown size) and the third (a turned texture
// of their own).
TEST_F(SdlRenderBackendTest, CopiesLandTurnedAndMirroredAsDrawn) {
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
        bool flipY;
        Color32 seen[4];  // the picture's quarters as they show: top left, top right, ...
    };
    const Case cases[] = {
        {"upright", 0, false, false, {Red, Green, Blue, Yellow}},
        {"flip x", 0, true, false, {Green, Red, Yellow, Blue}},
        {"flip y", 0, false, true, {Blue, Yellow, Red, Green}},
        {"both flips", 0, true, true, {Yellow, Blue, Green, Red}},
        {"quarter turn", 90, false, false, {Red, Green, Blue, Yellow}},
        {"flip x, quarter turn", 90, true, false, {Green, Red, Yellow, Blue}},
        {"30 degrees", 30, false, false, {Red, Green, Blue, Yellow}},
        {"flip y, 150 degrees", 150, false, true, {Blue, Yellow, Red, Green}},
    };
    for (const Case& c : cases) {
        const Placement p = Turned(c.degrees);
        for (int frame = 1; frame <= 3; ++frame) {
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
            DrawFrame(p.corners, c.flipX, c.flipY);
            for (int q = 0; q < 4; ++q) {
                EXPECT_TRUE(Same(At(p.quarters[q]), c.seen[q])) << "quarter " << q;
            }
            EXPECT_TRUE(Same(At({10, 10}), {0, 0, 0, 255}));
        }
    }
}

// A quad that is not a rectangle is drawn as triangles, still textured.
TEST_F(SdlRenderBackendTest, OtherQuadsAreDrawnAsTriangles) {
    const stage::Quad trapezoid = {{68, 132}, {132, 132}, {116, 68}, {84, 68}};
    DrawFrame(trapezoid, false, false);
    EXPECT_TRUE(Same(At({84, 120}), Blue));
    EXPECT_TRUE(Same(At({116, 120}), Yellow));
    EXPECT_TRUE(Same(At({92, 80}), Red));
    EXPECT_TRUE(Same(At({70, 75}), {0, 0, 0, 255}));
}

// A size asked for on two frames running gets a texture of exactly that size; a size that changes
// every frame keeps to the shared raster steps.
TEST_F(SdlRenderBackendTest, SteadySizesGetTexturesOfTheirOwn) {
    auto ask = [this](int size) {
        backend().BeginFrame(stage::Color::black());
        const stage::TextureRef texture = backend().SpriteTexture(quarters_, size, size);
        backend().EndFrame();
        return texture;
    };
    EXPECT_EQ(ask(50).width, 54);  // 32 px at 2^(3/4)
    EXPECT_EQ(ask(50).width, 50);
    EXPECT_EQ(ask(50).width, 50);

    const int before = backend().textureCount();
    for (int size = 51; size < 71; ++size) {
        const int width = ask(size).width;
        EXPECT_TRUE(width == 54 || width == 64 || width == 77) << size << " gave " << width;
    }
    EXPECT_LE(backend().textureCount(), before + 3);
}

}  // namespace
