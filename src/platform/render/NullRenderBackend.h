#pragma once

#include "platform/render/RenderBackend.h"

namespace stage {

// Draws nothing and costs nothing: tests and headless runs. Texts measure as if each character
// were 0.6 of the size wide, so layout code still gets plausible sizes.
class NullRenderBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void GetOutputSize(int& width, int& height) const override;
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    TextureRef SpriteTexture(const Sprite&, int, int) override { return {}; }
    TextureRef TextTexture(const Font&, int, std::string_view, int, TextAlignment) override {
        return {};
    }
    Vector2 MeasureText(const Font& font, int pixelSize, std::string_view text,
                        int wrapWidth) override;
    void DrawTriangles(TextureRef, const RenderVertex*, int, const int*, int, BlendMode) override {}
    void SetClipRect(const Rect*) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace stage
