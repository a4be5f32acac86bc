#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/render/Painter.h"
#include "platform/render/TextDirection.h"

namespace stage {
namespace {

constexpr int DefaultFontSize = 13;
constexpr int MaxPixelSize = 400;

// Text is rasterised at whole pixel sizes, and above 24 px at steps of about 9%, so a camera
// glide re-renders a text a handful of times instead of every frame.
int RasterSize(float pixels) {
    if (pixels <= 24.0f) {
        return Mathf::Max(1, Mathf::RoundToInt(pixels));
    }
    const float step = std::pow(2.0f, 0.125f);
    const float bucket = std::pow(step, std::ceil(std::log(pixels / 24.0f) / std::log(step)));
    return Mathf::Min(MaxPixelSize, Mathf::RoundToInt(24.0f * bucket));
}

}  // namespace

void TextMesh::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("text", text);
    fields("font", font);
    fields("fontSize", fontSize);
    fields("characterSize", characterSize);
    fields("color", color);
    fields("anchor", anchor);
    fields("alignment", alignment);
}

float TextMesh::EmHeight() const {
    return static_cast<float>(fontSize > 0 ? fontSize : DefaultFontSize) * characterSize * 0.1f;
}

void TextMesh::Draw(Painter& painter) {
    const Color32 tint = Color32::From(Tinted(color));
    if (text.empty() || tint.a == 0) {
        return;
    }
    const DrawMatrix m = painter.ViewOf(transform());
    // How many pixels one local unit spans here, with the object's own scale.
    const float unitPixels = m.y.magnitude();
    const float emPixels = EmHeight() * unitPixels;
    if (emPixels < 0.5f) {
        return;
    }
    const int pixelSize = RasterSize(emPixels);
    // Lines of Arabic line up from the right; the block stays where it is anchored.
    const TextureRef texture =
        painter.backend().TextTexture(font, pixelSize, text, 0, ReadingAlignment(alignment, text));
    if (texture.width <= 0 || texture.height <= 0) {
        return;
    }
    // The texture's size in local units: pixelSize pixels are one em.
    const float localPerPixel = EmHeight() / static_cast<float>(pixelSize);
    const Vector2 size(static_cast<float>(texture.width) * localPerPixel,
                       static_cast<float>(texture.height) * localPerPixel);
    const Vector2 origin = AnchoredOrigin(anchor, size, Rect(0.0f, 0.0f, 0.0f, 0.0f));
    const Quad corners = {m.Apply(origin), m.Apply(Vector2(origin.x + size.x, origin.y)),
                          m.Apply(origin + size), m.Apply(Vector2(origin.x, origin.y + size.y))};
    painter.DrawTexture(texture, corners, tint, {0.0f, 0.0f, 1.0f, 1.0f});
}

}  // namespace stage
