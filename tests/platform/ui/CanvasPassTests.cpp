/*
 * Checks what the canvas pass sends to the renderer, by way of a backend that records calls and
 * draws nothing. The fixture installs the backend, a test builds canvases and calls RenderFrame,
 * and then compares the recorded quad colours or text sizes. BeginFrame empties both lists, so
 * they hold the last frame's content alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTest.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"

using stage::Color;
using stage::Color32;

namespace {

// Keeps the colour of every quad drawn and the pixel size of every text, in drawing order. Texts
// measure 0.6 of their size per character and 1.2 of it per line.
class RecordingBackend final : public stage::RenderBackend {
public:
    void GetOutputSize(int& width, int& height) const override {
        width = outputWidth;
        height = outputHeight;
    }
    void BeginFrame(Color) override {
        quadColors.clear();
        textSizes.clear();
    }
    void EndFrame() override {}
    // Sprites get texture id 1 and texts id 2, by which DrawTriangles tells them apart.
    stage::TextureRef SpriteTexture(const stage::Sprite&, int width, int height) override {
        return {1, width, height};
    }
    stage::TextureRef TextTexture(const stage::Font&, int pixelSize, std::string_view text, int,
                                  stage::TextAlignment) override {
        // Noted when the texture is asked for, since the draw call carries no font size.
        textSizes.push_back(pixelSize);
        return {2, static_cast<int>(text.size()) * pixelSize, pixelSize};
    }
    stage::Vector2 MeasureText(const stage::Font&, int pixelSize, std::string_view text,
                               int) override {
        // "Hello" at size 20 measures 0.6 x 20 x 5 = 60 wide and 24 high.
        return {0.6f * static_cast<float>(pixelSize * static_cast<int>(text.size())),
                1.2f * static_cast<float>(pixelSize)};
    }
    void DrawTriangles(stage::TextureRef texture, const stage::RenderVertex* vertices,
                       int vertexCount, const int*, int, stage::BlendMode) override {
        if (texture.id != 1) {
            return;
        }
        // Takes four vertices as one quad and reads the first one's colour, so quads must arrive
        // as runs of four with a single colour.
        for (int i = 0; i < vertexCount; i += 4) {
            const Color32 c = vertices[i].color;
            quadColors.push_back(Color::FromBytes(c.r, c.g, c.b, c.a));
        }
    }
    void SetClipRect(const stage::Rect*) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    int outputWidth = 1080;
    int outputHeight = 1920;
    std::vector<Color> quadColors;
    std::vector<int> textSizes;
};

class CanvasPassTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        stage::RenderSystem::SetBackend(&backend);
    }
    void TearDown() override {
        // The render system was given a pointer to this fixture's member, so it is cleared before
        // the member goes.
        stage::RenderSystem::SetBackend(nullptr);
        UiTest::TearDown();
    }
    RecordingBackend backend;
};

UiTest::Layout Whole() {
    // Stretched over the parent: the anchors span it and the size adds nothing.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

TEST_F(CanvasPassTest, CanvasesDrawBottomFirstAndElementsInHierarchyOrder) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), yellow(1, 1, 0);
    // The upper canvas is made first, so drawing in creation order would put red first and fail
    // the test.
    auto& top = MakeCanvas("Top", 1);
    MakeImage("Red", top.transform(), Whole()).SetColor(red);
    auto& bottom = MakeCanvas("Bottom", 0);
    auto& panel = MakeImage("Green", bottom.transform(), Whole());
    panel.SetColor(green);
    MakeImage("Blue", panel.transform(), Whole()).SetColor(blue);
    MakeImage("Inactive", panel.transform(), Whole()).object().SetActive(false);
    MakeImage("Disabled", panel.transform(), Whole()).SetEnabled(false);
    // Fully transparent, so it is expected to add no quad.
    MakeImage("Clear", panel.transform(), Whole()).SetColor(Color::clear());
    auto& hidden = MakeCanvas("Hidden", 2);
    MakeImage("Yellow", hidden.transform(), Whole()).SetColor(yellow);
    hidden.SetEnabled(false);

    stage::RenderSystem::RenderFrame();
    EXPECT_EQ(backend.quadColors, (std::vector<Color>{green, blue, red}));
}

TEST_F(CanvasPassTest, TextsScaleWithTheCanvasAndBestFitPicksTheLargestSizeThatFits) {
    // Half of 1080 x 1920 on both axes, so one canvas unit is half a pixel and size 40 becomes 20
    // pixels.
    backend.outputWidth = 540;
    backend.outputHeight = 960;
    auto& canvas = MakeCanvas("Hud");
    auto& label = MakeElement("Label", canvas.transform(),
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}})
                      .object()
                      .AddComponent<stage::Text>();
    label.SetText("Hello");
    label.SetFontSize(40);
    stage::RenderSystem::RenderFrame();
    stage::RenderSystem::RenderFrame();  // the first frame learnt the picture's size
    EXPECT_EQ(backend.textSizes, (std::vector<int>{20}));

    // 100 units high: 1.2 x size fits up to size 83; "Hello" is 3 x size wide, well inside.
    label.SetResizeTextForBestFit(true);
    // At 40 units the line is 48 high and 120 wide, well within the 600 x 100 box, so the maximum
    // decides and not the box.
    stage::RenderSystem::RenderFrame();
    EXPECT_EQ(backend.textSizes, (std::vector<int>{20}))
        << "the maximum, 40 units, fits: 20 pixels";
}

}  // namespace
