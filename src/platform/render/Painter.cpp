/*
 * Collects triangles in pixel space and sends them to the backend in as few calls as drawing order
 * allows. A pass runs from Begin to End; draw calls append to shared vertex and index buffers, and
 * Flush empties them. Only neighbouring draws with the same texture and blend mode merge, so later
 * draws still land on top of earlier ones. Anything that alters how buffered triangles would
 * appear, such as a new clip, must flush first.
 */
#include "platform/render/Painter.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace stage {

// Drops whatever is still buffered, so the previous pass has to be ended first. The backend and
// target are kept as plain pointers and must outlive the pass.
void Painter::Begin(RenderBackend& backend, int width, int height, const RenderTexture* target) {
    backend_ = &backend;
    target_ = target;
    width_ = width;
    height_ = height;
    view_ = DrawMatrix{{1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    pixelsPerUnit_ = 1.0f;
    texture_ = {};
    blend_ = BlendMode::Alpha;
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    clippedAway_ = false;
    batchCount_ = 0;
}

// Needs no flush: buffered vertices are already in pixels, so a new view affects later draws only.
void Painter::SetView(const DrawMatrix& view, float pixelsPerUnit) {
    view_ = view;
    pixelsPerUnit_ = pixelsPerUnit;
}

DrawMatrix Painter::ViewOf(const Transform& transform) const {
    return view_ * WorldMatrix::Of(transform);
}

// A cheap test that errs towards drawing: points beyond different edges count as visible even if
// the shape misses the picture. A count of 0 reads as off screen.
bool Painter::IsOffScreen(const Vector2* points, int count) const {
    bool left = true;
    bool right = true;
    bool above = true;
    bool below = true;
    for (int i = 0; i < count; ++i) {
        left = left && points[i].x < 0.0f;
        right = right && points[i].x > static_cast<float>(width_);
        above = above && points[i].y < 0.0f;
        below = below && points[i].y > static_cast<float>(height_);
    }
    return left || right || above || below;
}

void Painter::Use(TextureRef texture, BlendMode blend) {
    if (texture.id != texture_.id || blend != blend_) {
        // Must come before the new state is stored, because Flush draws the buffered triangles
        // with texture_ and blend_.
        Flush();
        texture_ = texture;
        blend_ = blend;
    }
}

void Painter::DrawTexture(TextureRef texture, const Quad& corners, Color32 color, const Rect& uv,
                          bool flipX, bool flipY, BlendMode blend) {
    if (clippedAway_ || IsOffScreen(corners, 4)) {
        return;
    }
    Use(texture, blend);
    // Picture space has v up; textures have v down.
    float u0 = uv.xMin();
    float u1 = uv.xMax();
    float v0 = 1.0f - uv.yMin();
    float v1 = 1.0f - uv.yMax();
    // Flipping mirrors within the whole picture, not within the part: u from 0 to 0.25 becomes 1
    // to 0.75.
    if (flipX) {
        u0 = 1.0f - u0;
        u1 = 1.0f - u1;
    }
    if (flipY) {
        v0 = 1.0f - v0;
        v1 = 1.0f - v1;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({corners[0], color, {u0, v0}});
    vertices_.push_back({corners[1], color, {u1, v0}});
    vertices_.push_back({corners[2], color, {u1, v1}});
    vertices_.push_back({corners[3], color, {u0, v1}});
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(base + i);
    }
}

void Painter::DrawSprite(const Sprite& sprite, const Quad& corners, Color32 color, const Rect& uv,
                         bool flipX, bool flipY, BlendMode blend) {
    // DrawTexture repeats some of these tests, but here they also spare the backend from
    // rasterising a hidden sprite, and the uv tests keep the divisions below valid.
    if (clippedAway_ || !sprite || color.a == 0 || uv.width <= 0.0f || uv.height <= 0.0f ||
        IsOffScreen(corners, 4)) {
        return;
    }
    // The whole picture's size on screen, so a partly shown sprite keeps its resolution.
    const float shownWidth = Vector2::Distance(corners[0], corners[1]) / uv.width;
    const float shownHeight = Vector2::Distance(corners[0], corners[3]) / uv.height;
    const TextureRef texture = backend_->SpriteTexture(sprite, Mathf::CeilToInt(shownWidth),
                                                       Mathf::CeilToInt(shownHeight));
    DrawTexture(texture, corners, color, uv, flipX, flipY, blend);
}

void Painter::FillQuad(const Quad& corners, Color32 color, BlendMode blend) {
    if (color.a == 0) {
        return;
    }
    DrawTexture({}, corners, color, {0.0f, 0.0f, 1.0f, 1.0f}, false, false, blend);
}

// Copies its input, so callers may pass local arrays. It makes no off-screen test; MeshRenderer
// does its own beforehand.
void Painter::DrawTriangles(TextureRef texture, const RenderVertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) {
    if (clippedAway_ || vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    Use(texture, blend);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        indices_.push_back(base + indices[i]);
    }
}

void Painter::PushClipRect(const Rect& pixels) {
    Rect clip = pixels;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        const float xMin = std::max(clip.xMin(), outer.xMin());
        const float yMin = std::max(clip.yMin(), outer.yMin());
        const float xMax = std::min(clip.xMax(), outer.xMax());
        const float yMax = std::min(clip.yMax(), outer.yMax());
        // Rectangles that don't overlap collapse to zero size instead of a negative one: an outer
        // x range of 0 to 100 and an inner one of 120 to 150 give 120 to 120.
        clip = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
    }
    // Triangles gathered so far belong to the old clip, so they go out before it changes.
    Flush();
    clips_.push_back(clip);
    ApplyClip();
}

void Painter::PopClipRect() {
    if (clips_.empty()) {
        return;
    }
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    // Backends treat an empty clip as none at all, so an empty one is kept here instead.
    clippedAway_ = !clips_.empty() && (clips_.back().width <= 0.0f || clips_.back().height <= 0.0f);
    backend_->SetClipRect(clips_.empty() || clippedAway_ ? nullptr : &clips_.back());
}

// Keeps the texture and blend mode, so the next draw can carry on with them. Clearing the vectors
// retains their capacity for later batches.
void Painter::Flush() {
    if (indices_.empty()) {
        return;
    }
    backend_->DrawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size()), blend_);
    ++batchCount_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace stage
