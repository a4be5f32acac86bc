#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace stage {

// Triangles drawn the same way on two frames running (a level's rocks, a rope at rest) are drawn
// once more into a picture of their own and from then on blitted from it as runs of pixels:
// SDL's software renderer blends textured triangles pixel by pixel, several times slower than it
// blits runs, and skips nothing transparent. Triangles that move are drawn by the renderer.
class SteadyTriangles {
public:
    // `picture` is the surface `renderer` (a software one) draws into; neither is owned.
    SteadyTriangles(SDL_Renderer* renderer, SDL_Surface* picture);
    ~SteadyTriangles();
    SteadyTriangles(const SteadyTriangles&) = delete;
    SteadyTriangles& operator=(const SteadyTriangles&) = delete;

    // Draws the triangles (alpha-blended, untextured when `texture` is null; `textureSerial` tells
    // textures apart over their lives) from their picture, clipped to `clip` when not null, when
    // they were drawn the same way on the frame before. False, drawing nothing, when they were
    // not: the caller then draws them. The renderer's draw blend mode is left at blending.
    bool Draw(SDL_Texture* texture, uint64_t textureSerial, const RenderVertex* vertices,
              int vertexCount, const int* indices, int indexCount, const SDL_Rect* clip,
              uint64_t frame);
    // Forgets the triangles not drawn on `frame`, and frees their pictures.
    void EndFrame(uint64_t frame);

private:
    struct Entry {
        uint64_t hash = 0;
        uint64_t textureSerial = 0;
        std::vector<RenderVertex> corners;  // three per triangle
        uint64_t lastDrawn = 0;
        bool drawn = false;           // its picture is made (or it lies wholly off the picture)
        SDL_Surface* runs = nullptr;  // null when wholly off the picture
        int x = 0;                    // where the picture's top left goes
        int y = 0;
    };

    Entry* Find(uint64_t hash, uint64_t textureSerial);
    void MakePicture(Entry& entry, SDL_Texture* texture);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* picture_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<RenderVertex> corners_;  // scratch
};

}  // namespace stage
