// The software renderer's picture drawn two ways: by the backend that blits steady pictures
// (sprites, turned sprites, tinted ones, texts and unchanged triangles) straight into it as runs
// of pixels, and by one that leaves every pixel to SDL's renderer. A player must see no
// difference: only antialiased edges may differ, and by a few levels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/Font.h"
#include "platform/render/Painter.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace {

using stage::Color32;
using stage::Vector2;

constexpr int Width = 320;
constexpr int Height = 320;

// A software renderer on a surface of its own, with a backend that is or is not given the
// surface.
class Picture {
public:
    // RGBA32 stores the bytes as red, green, blue, alpha on any machine. Both kinds of picture are
    // built alike, and only the surface pointer handed to the backend differs, so a difference in
    // pixels comes from the blitting.
    explicit Picture(bool blitsRuns) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        backend_ =
            std::make_unique<stage::SdlRenderBackend>(renderer_, blitsRuns ? surface_ : nullptr);
    }
    // The order matters: the backend uses the renderer and the renderer draws into the surface, so
    // each goes before what it depends on.
    ~Picture() {
        backend_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A copy would destroy the same renderer and surface a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    stage::SdlRenderBackend& backend() { return *backend_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<stage::SdlRenderBackend> backend_;
};

// A square of `side` pixels around `centre`, turned `degrees`.
void Square(stage::Quad& corners, Vector2 centre, float side, float degrees) {
    // Screen y runs down, so the minus in `across` makes a positive turn anticlockwise as seen.
    // Corners go bottom left, bottom right, top right, top left: side 50 around (160, 290) without
    // a turn starts at (135, 315).
    const float a = degrees * 3.14159265f / 180.0f;
    const Vector2 across(std::cos(a) * side * 0.5f, -std::sin(a) * side * 0.5f);
    const Vector2 down(std::sin(a) * side * 0.5f, std::cos(a) * side * 0.5f);
    corners[0] = centre - across + down;
    corners[1] = centre + across + down;
    corners[2] = centre + across - down;
    corners[3] = centre - across - down;
}

// A rope's textured strip, sagging across the picture, one quad per segment.
void AddRope(std::vector<stage::RenderVertex>& vertices, std::vector<int>& indices, float y) {
    constexpr int Segments = 12;
    for (int s = 0; s < Segments; ++s) {
        const float t0 = static_cast<float>(s) / Segments;
        const float t1 = static_cast<float>(s + 1) / Segments;
        // A parabola that is zero at both ends and deepest in the middle, where it hangs 60 x 0.25
        // = 15 pixels below y.
        auto at = [y](float t) { return Vector2(20.0f + 280.0f * t, y + 60.0f * t * (1.0f - t)); };
        const Vector2 a = at(t0);
        const Vector2 b = at(t1);
        Vector2 normal(a.y - b.y, b.x - a.x);
        // The vector is at right angles to the segment. At 9.5 pixels to either side the strip is
        // 19 thick, the height DrawScene asks for in the rope's texture.
        normal = normal * (9.5f / normal.magnitude());
        // Taken before the vertices are added, so several ropes can share the vectors: the second
        // one starts at 12 x 4 = 48.
        const int base = static_cast<int>(vertices.size());
        const Color32 white;
        // Neighbouring segments repeat their shared points instead of reusing them, because the
        // texture runs from 0 to 1 in each quad and u has to jump back at the joint.
        vertices.push_back({a + normal, white, {0.0f, 0.0f}});
        vertices.push_back({b + normal, white, {1.0f, 0.0f}});
        vertices.push_back({b - normal, white, {1.0f, 1.0f}});
        vertices.push_back({a - normal, white, {0.0f, 1.0f}});
        for (const int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + k);
        }
    }
}

// Draws the same scene on each call with the same `clipped`. Nothing may depend on the frame,
// since a backend can treat a picture as steady only when it comes back unchanged.
void DrawScene(stage::SdlRenderBackend& backend, stage::Painter& painter, bool clipped) {
    const stage::Sprite dude = stage::Sprite::Load("sprites/dude.svg", 64.0f);
    const stage::Sprite coin = stage::Sprite::Load("sprites/coin.svg", 48.0f);
    const stage::Sprite star = stage::Sprite::Load("sprites/star.svg", 80.0f);
    const stage::Sprite rope = stage::Sprite::Load("sprites/rope.svg");
    backend.BeginFrame({0.75f, 0.89f, 0.95f, 1.0f});
    painter.Begin(backend, Width, Height);
    if (clipped) {
        painter.PushClipRect(stage::Rect(30.0f, 40.0f, 200.0f, 230.0f));
    }
    stage::Quad corners;
    const Color32 tints[] = {{255, 255, 255, 255}, {255, 138, 122, 255}, {128, 217, 191, 160}};
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows: i = 5 is column 1, row 1, centred on (115, 140).
        const Vector2 centre(40.0f + static_cast<float>(i % 4) * 75.0f,
                             50.0f + static_cast<float>(i / 4) * 90.0f);
        // Sprites 2, 5, 8 and 11 are turned, by 50, 125, 200 and 275 degrees. The same remainder
        // picks the translucent tint below, so both the dude and the coin are seen turned and
        // blended at once.
        Square(corners, centre, 70.0f, i % 3 == 2 ? 25.0f * static_cast<float>(i) : 0.0f);
        painter.DrawSprite(i % 2 == 0 ? dude : coin, corners, tints[i % 3]);
    }
    Square(corners, {160.0f, 290.0f}, 50.0f, 0.0f);
    painter.DrawSprite(star, corners, Color32{}, {0, 0, 1, 1}, true, false);
    std::vector<stage::RenderVertex> vertices;
    std::vector<int> indices;
    AddRope(vertices, indices, 60.0f);
    AddRope(vertices, indices, 200.0f);
    const stage::TextureRef ropeTexture = backend.SpriteTexture(rope, 76, 19);
    painter.DrawTriangles(ropeTexture, vertices.data(), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()));
    // No texture here: the colour and the alpha, 255 above and 200 below, run between the corners,
    // which tests blended triangles without a picture.
    const stage::RenderVertex rock[] = {{{200.0f, 230.0f}, {140, 153, 178, 255}, {}},
                                        {{300.0f, 250.0f}, {140, 153, 178, 255}, {}},
                                        {{280.0f, 310.0f}, {61, 59, 74, 200}, {}},
                                        {{190.0f, 300.0f}, {61, 59, 74, 200}, {}}};
    const int fan[] = {0, 1, 2, 0, 2, 3};
    painter.DrawTriangles({}, rock, 4, fan, 6);
    const stage::TextureRef text = backend.TextTexture(
        stage::Font::Load("fonts/DejaVuSans.ttf"), 24, "Checkpoint", 0, stage::TextAlignment::Left);
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    // The quad has exactly the size of the text's texture and starts on whole pixels, so the text
    // is neither scaled nor shifted by part of a pixel.
    const stage::Quad label = {
        {60.0f, 150.0f + h}, {60.0f + w, 150.0f + h}, {60.0f + w, 150.0f}, {60.0f, 150.0f}};
    painter.DrawTexture(text, label, {74, 59, 92, 255}, {0, 0, 1, 1});
    if (clipped) {
        painter.PopClipRect();
    }
    painter.End();
    backend.EndFrame();
}

TEST(SteadyPicturesTest, FramesLookAsTheRendererDrawsThem) {
    const std::string previousAssets = stage::Application::AssetsPath();
    stage::Application::LocateAssets(nullptr);
    for (const bool clipped : {false, true}) {
        // Fresh pictures for each clip setting, so frame 1 starts without anything kept from the
        // other. They then live through the four frames, as do the painters, because the steady
        // pictures build up from frame to frame.
        Picture runs(true);
        Picture plain(false);
        stage::Painter runsPainter;
        stage::Painter plainPainter;
        // The first frame draws through the renderer, the second makes the steady pictures, the
        // third and fourth blit them.
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE(std::string(clipped ? "clipped" : "whole") + ", frame " +
                         std::to_string(frame));
            DrawScene(runs.backend(), runsPainter, clipped);
            DrawScene(plain.backend(), plainPainter, clipped);
            std::vector<uint8_t> a;
            std::vector<uint8_t> b;
            int width = 0;
            int height = 0;
            ASSERT_TRUE(runs.backend().ReadPixels(a, width, height));
            ASSERT_TRUE(plain.backend().ReadPixels(b, width, height));
            ASSERT_EQ(a.size(), b.size());
            int worst = 0;
            int differing = 0;
            // Takes one pixel of four bytes at a time and keeps its largest difference in red,
            // green or blue; alpha is left out. Differences of 3, 0 and 1 give 3, which counts the
            // pixel as differing.
            for (size_t i = 0; i < a.size(); i += 4) {
                int most = 0;
                for (size_t c = 0; c < 3; ++c) {
                    most = std::max(most, std::abs(a[i + c] - b[i + c]));
                }
                worst = std::max(worst, most);
                differing += most > 2 ? 1 : 0;
            }
            EXPECT_LE(worst, 16);
            // One pixel in a hundred, 1024 of 102400, may be off by more than 2 levels, and by 16
            // at most.
            EXPECT_LE(differing, Width * Height / 100);
        }
    }
    // The assets path belongs to the whole process, so later tests get back the one they had.
    stage::Application::SetAssetsPath(previousAssets);
}

}  // namespace
