#pragma once

#include <vector>

#include "platform/core/math/Rect.h"
#include "platform/render/DrawMatrix.h"
#include "platform/render/RenderBackend.h"

namespace stage {

class Transform;

// The four corners of a picture on screen, in pixels (y down): bottom-left, bottom-right,
// top-right, top-left of the picture as it is meant to be seen.
using Quad = Vector2[4];

// Gathers a frame's triangles into batches that share a texture and a blend mode and hands each
// batch to the backend in one call. Renderers draw through it in pixel space; the world pass sets
// the camera's view first. Its buffers live as long as the render system, so a steady frame
// allocates nothing.
class Painter {
public:
    // `target`: the render texture this pass draws into, null for the picture.
    void Begin(RenderBackend& backend, int width, int height,
               const RenderTexture* target = nullptr);
    void End() { Flush(); }
    RenderBackend& backend() const { return *backend_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // A texture cannot be drawn into and from at once: what shows it skips this pass.
    bool IsDrawingInto(const RenderTexture& texture) const { return target_ == &texture; }

    // The world pass: world space to pixels, and the pixels one world unit spans.
    void SetView(const DrawMatrix& view, float pixelsPerUnit);
    const DrawMatrix& view() const { return view_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A transform's local space to pixels.
    DrawMatrix ViewOf(const Transform& transform) const;

    // True when every point lies beyond the same edge of the picture: nothing would show.
    bool IsOffScreen(const Vector2* points, int count) const;

    // The picture's part `uv` (0..1 from its bottom left) stretched over `corners`.
    void DrawTexture(TextureRef texture, const Quad& corners, Color32 color, const Rect& uv,
                     bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // The sprite rasterised at the size it covers; part `uv` as above.
    void DrawSprite(const Sprite& sprite, const Quad& corners, Color32 color,
                    const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f}, bool flipX = false,
                    bool flipY = false, BlendMode blend = BlendMode::Alpha);
    void FillQuad(const Quad& corners, Color32 color, BlendMode blend = BlendMode::Alpha);
    // Raw triangles; indices count from the first of `vertices`.
    void DrawTriangles(TextureRef texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend = BlendMode::Alpha);

    // Clip rectangles in pixels (y down), nested: each one narrows the one before. Inside an
    // empty one nothing is drawn.
    void PushClipRect(const Rect& pixels);
    void PopClipRect();

    void Flush();
    int batchCount() const { return batchCount_; }  // backend calls since Begin

private:
    void Use(TextureRef texture, BlendMode blend);
    void ApplyClip();

    RenderBackend* backend_ = nullptr;
    const RenderTexture* target_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    DrawMatrix view_;
    float pixelsPerUnit_ = 1.0f;
    TextureRef texture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    bool clippedAway_ = false;  // the current clip is empty
    int batchCount_ = 0;
};

}  // namespace stage
