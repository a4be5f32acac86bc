/*
 * Draws a thick line by projecting its points to pixels, having LineStrip build the triangles and
 * passing them to the painter. World-unit widths and tile lengths are scaled to pixels first,
 * because the strip works wholly in pixel space.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/render/Painter.h"

namespace stage {

void LineRenderer::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("positions", positions_);
    fields("startWidth", startWidth);
    fields("endWidth", endWidth);
    fields("startColor", startColor);
    fields("endColor", endColor);
    fields("texture", texture);
    fields("textureMode", textureMode);
    fields("tileLength", tileLength);
    fields("useWorldSpace", useWorldSpace);
    fields("loop", loop);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count is treated as 0; without the clamp the cast to size_t would ask for a huge
    // array.
    positions_.resize(static_cast<size_t>(Mathf::Max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    STAGE_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    // The range is tested again after the assert, so if execution goes on, a bad index gives (0,
    // 0, 0) and not a read outside the array.
    if (index < 0 || index >= positionCount()) {
        return {};
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    STAGE_ASSERT(index >= 0 && index < positionCount(), "line point index out of range");
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index " + std::to_string(index) +
                   " outside the line's " + std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::Draw(Painter& painter) {
    if (positions_.size() < 2) {
        return;
    }
    // World points need only the camera's view, while local points also go through this object's
    // transform.
    const DrawMatrix m = useWorldSpace ? painter.view() : painter.ViewOf(transform());
    pixels_.clear();
    for (const Vector3& p : positions_) {
        pixels_.push_back(m.Apply(p));
    }
    const float scale = painter.pixelsPerUnit();
    const Sprite& picture = TextureOr(texture);
    LineStrip::Style style;
    style.startWidth = startWidth * scale;
    style.endWidth = endWidth * scale;
    style.startColor = Tinted(startColor);
    style.endColor = Tinted(endColor);
    style.loop = loop;
    if (picture && textureMode == LineTextureMode::Tile) {
        const Vector2 size = picture.size();
        const float proportional = size.y > 0.0f ? startWidth * size.x / size.y : 1.0f;
        const float repeat = sharedMaterial() ? sharedMaterial()->mainTextureScale().x : 1.0f;
        const float length = (tileLength > 0.0f ? tileLength : proportional) / repeat;
        // At least one pixel per repeat, since LineStrip takes 0 or less to mean stretching, and a
        // tiny length would cut the line into a great many quads.
        style.tileLength = Mathf::Max(length * scale, 1.0f);
    }
    strip_.Build(pixels_.data(), static_cast<int>(pixels_.size()), style);
    const auto& vertices = strip_.vertices();
    // Two or more points can still give nothing, when they all merge into one on screen.
    if (vertices.empty()) {
        return;
    }
    TextureRef textureRef;
    if (picture) {
        // Rasterised so its height spans the line's width on screen.
        const Vector2 size = picture.size();
        // The wider end sets the raster size: widths of 10 and 20 pixels with a 64 x 32 picture
        // ask for 40 x 20.
        const float widthPixels = Mathf::Max(style.startWidth, style.endWidth);
        const float along = size.y > 0.0f ? widthPixels * size.x / size.y : widthPixels;
        textureRef = painter.backend().SpriteTexture(picture, Mathf::CeilToInt(along),
                                                     Mathf::CeilToInt(widthPixels));
    }
    const auto& indices = strip_.indices();
    painter.DrawTriangles(textureRef, vertices.data(), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()));
}

}  // namespace stage
