#pragma once

#include <memory>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace stage {

// Draws through an SDL renderer (OpenGL in a window, the software renderer on a surface) with
// SDL_RenderGeometry; the software renderer copies whole-picture quads instead, which it does
// several times faster, and turns a steadily turned picture once rather than at every copy. A
// sprite shown at a steady size gets an SVG texture rasterised at exactly that size; sizes that
// change every frame share textures in quarter-octave steps, so a sprite is never scaled far at
// draw time. PNGs load once. Texts are rendered by SDL_ttf once per font, size and string.
// Textures unused for a few seconds are freed. A sprite or font that cannot be read is logged once
// with its path and drawn as a magenta checker. A render texture is a target texture of its size,
// made on its first pass and freed like the others once no pass or draw uses it.
class SdlRenderBackend final : public RenderBackend {
public:
    // The renderer is not owned and must outlive the backend. `picture`, when given, is the
    // surface a software renderer draws into: steady upright pictures are then blitted straight
    // into it as runs of pixels, skipping their transparent parts.
    explicit SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* picture = nullptr);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void GetOutputSize(int& width, int& height) const override;
    void BeginFrame(Color clearColor) override;
    void EndFrame() override;
    TextureRef SpriteTexture(const Sprite& sprite, int width, int height) override;
    TextureRef PictureTextureOf(const PictureTexture& picture) override;
    bool BeginTarget(const RenderTexture& target, Color clearColor) override;
    void EndTarget() override;
    TextureRef TargetTexture(const RenderTexture& target) override;
    TextureRef TextTexture(const Font& font, int pixelSize, std::string_view text, int wrapWidth,
                           TextAlignment alignment) override;
    Vector2 MeasureText(const Font& font, int pixelSize, std::string_view text,
                        int wrapWidth) override;
    void DrawTriangles(TextureRef texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void SetClipRect(const Rect* pixels) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Textures alive now (tests, benchmarks).
    int textureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
