/*
 * Projects a quad's four corners into pixels and passes them to the painter as two triangles. The
 * projected corners come first, since they decide both whether the quad can be skipped and how
 * large its picture is rasterised. The texture is settled last, with a camera's target texture
 * taking precedence over a sprite.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Painter.h"

namespace stage {

void MeshRenderer::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("vertices", vertices);
    fields("colors", colors);
    fields("uv", uv);
    fields("texture", texture);
    fields("cameraView", cameraView);
}

void MeshRenderer::Draw(Painter& painter) {
    const DrawMatrix m = painter.ViewOf(transform());
    Vector2 corners[4];
    RenderVertex quad[4];
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(-Mathf::Infinity, -Mathf::Infinity);
    for (size_t i = 0; i < 4; ++i) {
        corners[i] = m.Apply(vertices[i]);
        low = Vector2::Min(low, corners[i]);
        high = Vector2::Max(high, corners[i]);
        quad[i] = {corners[i], Color32::From(Tinted(colors[i])), {uv[i].x, 1.0f - uv[i].y}};
    }
    if (painter.IsOffScreen(corners, 4)) {
        return;
    }
    const RenderTexture* view = cameraView ? cameraView->targetTexture.get() : nullptr;
    if (view != nullptr && painter.IsDrawingInto(*view)) {
        return;
    }
    const Sprite& picture = TextureOr(texture);
    TextureRef textureRef;
    if (view != nullptr) {
        textureRef = painter.backend().TargetTexture(*view);
        // Without this exit the quad would show as a plain fill of its colours while the camera
        // has no picture.
        if (textureRef.id == 0) {
            return;
        }
    } else if (picture) {
        // Rasterised at the size the whole texture would cover at this quad's scale.
        Vector2 uvLow(Mathf::Infinity, Mathf::Infinity);
        Vector2 uvHigh(-Mathf::Infinity, -Mathf::Infinity);
        for (const Vector2& t : uv) {
            uvLow = Vector2::Min(uvLow, t);
            uvHigh = Vector2::Max(uvHigh, t);
        }
        // A quad 100 pixels wide showing u from 0 to 0.5 asks for a picture 200 pixels wide. The
        // floor of 0.01 prevents a division by zero when the corners share a coordinate.
        const Vector2 span = Vector2::Max(uvHigh - uvLow, Vector2(0.01f, 0.01f));
        textureRef =
            painter.backend().SpriteTexture(picture, Mathf::CeilToInt((high.x - low.x) / span.x),
                                            Mathf::CeilToInt((high.y - low.y) / span.y));
    }
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    painter.DrawTriangles(textureRef, quad, 4, Indices, 6);
}

}  // namespace stage
