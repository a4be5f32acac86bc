#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

namespace stage {

class PictureTexture;
class RenderTexture;

// A colour as four bytes, the form vertices carry.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static Color32 From(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
};

// One corner of a triangle in picture pixels (x right, y down from the top left), with its
// colour and texture coordinate (0..1, v down). Laid out as SDL_Vertex, so the SDL backend hands
// whole batches over without copying.
struct RenderVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

enum class BlendMode { Alpha, Additive };

// A texture the backend made for this frame (it stays valid until the frame ends). Id 0 means
// untextured: the triangles are filled with their vertex colours.
struct TextureRef {
    uint32_t id = 0;
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// What the render system asks of a graphics backend. Everything is drawn as textured, coloured
// triangles; sprite and text textures come from the backend's caches, made at the pixel size
// they are drawn. Nothing here is called when the backend is the null one.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The null backend: the render system then skips the whole frame.
    virtual bool IsNull() const { return false; }
    // The picture's size in pixels.
    virtual void GetOutputSize(int& width, int& height) const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // Finishes the frame's drawing (it is not presented: the window does that).
    virtual void EndFrame() = 0;

    // The sprite's picture rasterised at about this size (SVG at any size, PNG as it is); a
    // checker when it cannot be read.
    virtual TextureRef SpriteTexture(const Sprite& sprite, int width, int height) = 0;
    // A white picture of the text (UTF-8, '\n' breaks lines), wrapped at `wrapWidth` pixels when
    // above 0, lines aligned by `alignment`. Id 0 for an empty text.
    virtual TextureRef TextTexture(const Font& font, int pixelSize, std::string_view text,
                                   int wrapWidth, TextAlignment alignment) = 0;
    // The picture's latest version as a texture (uploaded again only when it changed); id 0 while
    // it has no picture yet or the backend cannot show one.
    virtual TextureRef PictureTextureOf(const PictureTexture& /*picture*/) { return {}; }
    // Draws what follows into `target`, cleared to `clearColor`, instead of the picture, until
    // EndTarget. False when the backend cannot: nothing is then drawn for it.
    virtual bool BeginTarget(const RenderTexture& /*target*/, Color /*clearColor*/) {
        return false;
    }
    virtual void EndTarget() {}
    // What the target held when its drawing last ended, to draw with; id 0 while it has nothing.
    virtual TextureRef TargetTexture(const RenderTexture& /*target*/) { return {}; }
    // The size in pixels TextTexture would give.
    virtual Vector2 MeasureText(const Font& font, int pixelSize, std::string_view text,
                                int wrapWidth) = 0;

    virtual void DrawTriangles(TextureRef texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode blend) = 0;
    // Limits drawing to a rectangle of pixels (x, y from the top left); null lifts the limit.
    virtual void SetClipRect(const Rect* pixels) = 0;

    // The picture drawn so far as RGBA bytes, top row first. False when it cannot be read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace stage
