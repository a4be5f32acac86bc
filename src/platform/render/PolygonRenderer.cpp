#include "platform/render/PolygonRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/Triangulator.h"

namespace stage {

void PolygonRenderer::Fields(FieldVisitor& fields) {
    Renderer::Fields(fields);
    fields("points", points_);
    fields("color", color);
    fields("texture", texture);
    fields("outlineColor", outlineColor);
    fields("outlineWidth", outlineWidth);
    dirty_ = true;
}

void PolygonRenderer::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    dirty_ = true;
}

const std::vector<int>& PolygonRenderer::triangles() {
    Retriangulate();
    return triangles_;
}

bool PolygonRenderer::isSimple() {
    Retriangulate();
    return simple_;
}

void PolygonRenderer::Retriangulate() {
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    triangles_.clear();
    simple_ = Triangulate(points_, triangles_);
    if (!simple_ && points_.size() >= 3) {
        Log::Warning("The polygon of '" + object().name() +
                     "' crosses itself or has no area; it may draw wrongly");
    }
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector2& p : points_) {
        low = Vector2::Min(low, p);
        high = Vector2::Max(high, p);
    }
    bounds_ = points_.empty() ? Rect() : Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

void PolygonRenderer::Draw(Painter& painter) {
    Retriangulate();
    if (points_.size() < 3) {
        return;
    }
    const DrawMatrix m = painter.ViewOf(transform());
    const Sprite& picture = TextureOr(texture);
    const Color32 fill = Color32::From(Tinted(color));
    const float invWidth = bounds_.width > 0.0f ? 1.0f / bounds_.width : 0.0f;
    const float invHeight = bounds_.height > 0.0f ? 1.0f / bounds_.height : 0.0f;
    vertices_.clear();
    for (const Vector2& p : points_) {
        const Vector2 uv((p.x - bounds_.x) * invWidth, 1.0f - (p.y - bounds_.y) * invHeight);
        vertices_.push_back({m.Apply(p), fill, uv});
    }
    TextureRef textureRef;
    if (picture) {
        const Vector2 corner = m.Apply(bounds_.min());
        const float widthPixels =
            Vector2::Distance(corner, m.Apply(Vector2(bounds_.xMax(), bounds_.y)));
        const float heightPixels =
            Vector2::Distance(corner, m.Apply(Vector2(bounds_.x, bounds_.yMax())));
        textureRef = painter.backend().SpriteTexture(picture, Mathf::CeilToInt(widthPixels),
                                                     Mathf::CeilToInt(heightPixels));
    }
    if (fill.a > 0 && !triangles_.empty()) {
        painter.DrawTriangles(textureRef, vertices_.data(), static_cast<int>(vertices_.size()),
                              triangles_.data(), static_cast<int>(triangles_.size()));
    }
    if (outlineWidth <= 0.0f || outlineColor.a <= 0.0f) {
        return;
    }
    outline_.clear();
    for (const RenderVertex& v : vertices_) {
        outline_.push_back(v.position);
    }
    LineStrip::Style style;
    style.startWidth = style.endWidth = outlineWidth * painter.pixelsPerUnit();
    style.startColor = style.endColor = Tinted(outlineColor);
    style.loop = true;
    outlineStrip_.Build(outline_.data(), static_cast<int>(outline_.size()), style);
    const auto& strip = outlineStrip_.vertices();
    const auto& indices = outlineStrip_.indices();
    painter.DrawTriangles({}, strip.data(), static_cast<int>(strip.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

}  // namespace stage
