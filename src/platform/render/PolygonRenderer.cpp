/*
 * Draws a filled polygon and its optional outline, repeating only the work whose inputs changed.
 * Loading fields or setting points marks the polygon dirty, and Retriangulate later renews the
 * triangles and bounds on demand. Draw calls it first, because the off-screen tests and texture
 * coordinates read the bounds. Draw then leaves early if an earlier off-screen result still holds
 * or a new test finds the polygon outside; otherwise it reuses or rebuilds the vertices and
 * outline and hands them to the painter.
 */
#include "platform/render/PolygonRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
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
    // The visitor may have replaced the points directly, without passing through SetPoints.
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
    // Draw's reuse checks do not compare the points, so both kept results are dropped here;
    // otherwise changed points would be drawn with old vertices or stay hidden.
    drawnValid_ = false;
    offScreenValid_ = false;
    triangles_.clear();
    simple_ = Triangulate(points_, triangles_);
    // Fewer than three points draw nothing, so they get no warning.
    if (!simple_ && points_.size() >= 3) {
        Log::Warning("The polygon of '" + object().name() +
                     "' crosses itself or has no area; it may draw wrongly");
    }
    // Inverted infinities let the first point set both corners. With no points they would remain,
    // hence the empty Rect below.
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector2& p : points_) {
        low = Vector2::Min(low, p);
        high = Vector2::Max(high, p);
    }
    bounds_ = points_.empty() ? Rect() : Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

namespace {

// Compares exactly, with no tolerance, so even the smallest move counts as a change.
bool SameMatrix(const DrawMatrix& a, const DrawMatrix& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.origin == b.origin;
}

}  // namespace

bool PolygonRenderer::IsOffScreen(const Painter& painter, const DrawMatrix& m) const {
    Vector2 low(Mathf::Infinity, Mathf::Infinity);
    Vector2 high(-Mathf::Infinity, -Mathf::Infinity);
    // All four corners are mapped, since under rotation any of them can be the outermost in
    // pixels.
    for (const Vector2 corner : {bounds_.min(), Vector2(bounds_.xMax(), bounds_.y), bounds_.max(),
                                 Vector2(bounds_.x, bounds_.yMax())}) {
        const Vector2 pixel = m.Apply(corner);
        low = Vector2::Min(low, pixel);
        high = Vector2::Max(high, pixel);
    }
    // The outline reaches half its width beyond the points, its mitred corners further.
    const float reach = outlineWidth > 0.0f ? outlineWidth * painter.pixelsPerUnit() * 2.0f : 0.0f;
    // An outline 0.5 units wide at 100 pixels per unit gives a reach of 100 pixels, against a half
    // width of 25; the rest is room for mitred corners.
    const Vector2 box[4] = {{low.x - reach, low.y - reach},
                            {high.x + reach, low.y - reach},
                            {high.x + reach, high.y + reach},
                            {low.x - reach, high.y + reach}};
    return painter.IsOffScreen(box, 4);
}

bool PolygonRenderer::StillOffScreen(const Painter& painter) const {
    if (!offScreenValid_ || painter.width() != offScreenWidth_ ||
        painter.height() != offScreenHeight_ ||
        outlineWidth * painter.pixelsPerUnit() != offScreenOutline_ ||
        !SameMatrix(painter.view(), offScreenView_)) {
        return false;
    }
    // A parent's move carries the polygon along, so the walk goes up to the root; a version above
    // the noted one means that transform changed after the test.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (t->version() > offScreenSince_) {
            return false;
        }
    }
    return true;
}

void PolygonRenderer::Draw(Painter& painter) {
    Retriangulate();
    if (points_.size() < 3 || StillOffScreen(painter)) {
        return;
    }
    const DrawMatrix m = painter.ViewOf(transform());
    if (IsOffScreen(painter, m)) {
        offScreenValid_ = true;
        offScreenSince_ = Transform::GlobalVersion();
        offScreenView_ = painter.view();
        offScreenWidth_ = painter.width();
        offScreenHeight_ = painter.height();
        offScreenOutline_ = outlineWidth * painter.pixelsPerUnit();
        return;
    }
    const Sprite& picture = TextureOr(texture);
    const Color fillTint = Tinted(color);
    const Color32 fill = Color32::From(fillTint);
    const float outlinePixels = outlineWidth * painter.pixelsPerUnit();
    const Color outlineTint = Tinted(outlineColor);
    // A rock that stays put on a still camera keeps its vertices and outline from the last frame.
    const bool unchanged = drawnValid_ && SameMatrix(m, drawnMatrix_) && fillTint == drawnFill_ &&
                           outlinePixels == drawnOutlinePixels_ && outlineTint == drawnOutlineTint_;
    if (!unchanged) {
        // A polygon with no width or height gets a factor of 0 here instead of a division by zero.
        const float invWidth = bounds_.width > 0.0f ? 1.0f / bounds_.width : 0.0f;
        const float invHeight = bounds_.height > 0.0f ? 1.0f / bounds_.height : 0.0f;
        vertices_.clear();
        for (const Vector2& p : points_) {
            // Local y runs up but v runs down, hence the subtraction: with bounds starting at y 2
            // and 4 high, a point at y 5 gets v = 1 - 3 * 0.25 = 0.25.
            const Vector2 uv((p.x - bounds_.x) * invWidth, 1.0f - (p.y - bounds_.y) * invHeight);
            vertices_.push_back({m.Apply(p), fill, uv});
        }
    }
    TextureRef textureRef;
    // Asked for even when the vertices are reused, because a TextureRef is valid only until the
    // frame ends.
    if (picture) {
        // Measuring along the mapped edges keeps the requested size the same when the polygon
        // rotates.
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
    const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    if (outlined && !unchanged) {
        outline_.clear();
        // These positions are already in pixels, which is why the strip's width is given in pixels
        // too.
        for (const RenderVertex& v : vertices_) {
            outline_.push_back(v.position);
        }
        LineStrip::Style style;
        style.startWidth = style.endWidth = outlinePixels;
        style.startColor = style.endColor = outlineTint;
        style.loop = true;
        outlineStrip_.Build(outline_.data(), static_cast<int>(outline_.size()), style);
    }
    // Noted before the return below, so a polygon without an outline can reuse its vertices as
    // well.
    drawnValid_ = true;
    drawnMatrix_ = m;
    drawnFill_ = fillTint;
    drawnOutlinePixels_ = outlinePixels;
    drawnOutlineTint_ = outlineTint;
    if (!outlined) {
        return;
    }
    const auto& strip = outlineStrip_.vertices();
    const auto& indices = outlineStrip_.indices();
    painter.DrawTriangles({}, strip.data(), static_cast<int>(strip.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

}  // namespace stage
