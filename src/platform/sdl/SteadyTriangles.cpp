/*
 * Keeps a list of drawn triangle sets, matched by texture and exact corners, and replays a
 * repeated set as a single surface blit. Draw expands the indexed triangles into a scratch list
 * and looks for an equal entry; on the second frame running it has MakePicture render the set off
 * screen and read it back. EndFrame drops what the frame did not draw, so it belongs after the
 * frame's last Draw and takes the same frame number. When Draw returns false, drawing the set is
 * left to the caller.
 */
#include "platform/sdl/SteadyTriangles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace stage {
namespace {

// Works on the raw bytes, so 0.0 and -0.0 count as different corners; such a mismatch only costs a
// missed reuse.
uint64_t HashOf(const std::vector<RenderVertex>& corners) {
    const std::string_view bytes(reinterpret_cast<const char*>(corners.data()),
                                 corners.size() * sizeof(RenderVertex));
    return std::hash<std::string_view>{}(bytes);
}

bool SameCorners(const std::vector<RenderVertex>& a, const std::vector<RenderVertex>& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(RenderVertex)) == 0;
}

}  // namespace

SteadyTriangles::SteadyTriangles(SDL_Renderer* renderer, SDL_Surface* picture)
    : renderer_(renderer), picture_(picture) {}

SteadyTriangles::~SteadyTriangles() {
    for (const Entry& entry : entries_) {
        SDL_FreeSurface(entry.runs);
    }
}

// The cheap hash and serial tests come first, so corners are compared only for likely matches. The
// pointer is into entries_ and holds only until an entry is added or erased.
SteadyTriangles::Entry* SteadyTriangles::Find(uint64_t hash, uint64_t textureSerial) {
    for (Entry& entry : entries_) {
        if (entry.hash == hash && entry.textureSerial == textureSerial &&
            SameCorners(entry.corners, corners_)) {
            return &entry;
        }
    }
    return nullptr;
}

bool SteadyTriangles::Draw(SDL_Texture* texture, uint64_t textureSerial,
                           const RenderVertex* vertices, int vertexCount, const int* indices,
                           int indexCount, const SDL_Rect* clip, uint64_t frame) {
    corners_.clear();
    // Leftover indices that make no whole triangle are ignored: with 7 indices, i takes 0 and 3,
    // and index 6 is never read.
    for (int i = 0; i + 2 < indexCount; i += 3) {
        for (int k = i; k < i + 3; ++k) {
            if (indices[k] < 0 || indices[k] >= vertexCount) {
                return false;  // the renderer reports it
            }
            corners_.push_back(vertices[indices[k]]);
        }
    }
    const uint64_t hash = HashOf(corners_);
    Entry* entry = Find(hash, textureSerial);
    if (entry == nullptr) {
        Entry added;
        added.hash = hash;
        added.textureSerial = textureSerial;
        added.corners = corners_;
        added.lastDrawn = frame;
        entries_.push_back(std::move(added));
        return false;
    }
    if (!entry->drawn) {
        // A set first seen on frame 7 is steady on frame 8, as 7 + 1 == 8. Drawn twice within
        // frame 7 it is not, so the second call also goes to the caller.
        const bool steady = entry->lastDrawn + 1 == frame;
        entry->lastDrawn = frame;
        if (!steady) {
            return false;
        }
        MakePicture(*entry, texture);
        // A picture that could not be made leaves the entry as it was, and the next frame tries
        // again.
        if (!entry->drawn) {
            return false;
        }
    }
    entry->lastDrawn = frame;
    if (entry->runs == nullptr) {
        return true;  // wholly off the picture
    }
    // The blit bypasses the renderer, whose earlier draws may still be queued; unflushed, they
    // would land on top of it.
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(picture_, clip);
    SDL_Rect at{entry->x, entry->y, entry->runs->w, entry->runs->h};
    return SDL_BlitSurface(entry->runs, nullptr, picture_, &at) == 0;
}

// Draws the triangles unblended into a transparent texture of the part of the picture they
// cover, moved by whole pixels so they fall on the same pixels, and reads it back as runs.
void SteadyTriangles::MakePicture(Entry& entry, SDL_Texture* texture) {
    float xMin = entry.corners.front().position.x;
    float yMin = entry.corners.front().position.y;
    float xMax = xMin;
    float yMax = yMin;
    for (const RenderVertex& corner : entry.corners) {
        xMin = std::min(xMin, corner.position.x);
        yMin = std::min(yMin, corner.position.y);
        xMax = std::max(xMax, corner.position.x);
        yMax = std::max(yMax, corner.position.y);
    }
    // Corners from x 10.3 to 20.6 give x0 = 10 and x1 = 21 + 1 = 22, so width is 12. The extra
    // column keeps a corner lying exactly on a whole coordinate inside, and the clamps cut off
    // what lies outside the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(xMin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(yMin)));
    const int x1 = std::min(picture_->w, static_cast<int>(std::ceil(xMax)) + 1);
    const int y1 = std::min(picture_->h, static_cast<int>(std::ceil(yMax)) + 1);
    if (x1 <= x0 || y1 <= y0) {
        entry.drawn = true;
        return;
    }
    const int width = x1 - x0;
    const int height = y1 - y0;
    SDL_Texture* target = SDL_CreateTexture(renderer_, picture_->format->format,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (target == nullptr) {
        return;
    }
    SDL_Surface* runs =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture_->format->format);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (runs != nullptr && SDL_SetRenderTarget(renderer_, target) == 0) {
        // Untextured geometry takes its blend mode from the renderer, textured geometry from the
        // texture, so both are switched off. The surface then keeps the triangles' own alpha, and
        // blending with the picture happens in the later blit.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        std::vector<RenderVertex> moved = entry.corners;
        for (RenderVertex& corner : moved) {
            corner.position.x -= static_cast<float>(x0);
            corner.position.y -= static_cast<float>(y0);
        }
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        }
        // The cast relies on RenderVertex having the memory layout of SDL_Vertex. The read-back
        // takes the current target, so it must come before the previous one is restored.
        const bool drew = SDL_RenderGeometry(renderer_, texture,
                                             reinterpret_cast<const SDL_Vertex*>(moved.data()),
                                             static_cast<int>(moved.size()), nullptr, 0) == 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, runs->format->format,
                                               runs->pixels, runs->pitch) == 0;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous);
        if (drew) {
            SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceRLE(runs, 1);
            entry.runs = runs;
            entry.x = x0;
            entry.y = y0;
            entry.drawn = true;
            // The entry owns the surface now; null makes the free below do nothing, while after a
            // failure it releases the surface.
            runs = nullptr;
        }
    }
    SDL_FreeSurface(runs);
    SDL_DestroyTexture(target);
}

// An entry added on frame 7 survives that frame's end and is erased at the end of frame 8 unless
// it was drawn again.
void SteadyTriangles::EndFrame(uint64_t frame) {
    std::erase_if(entries_, [frame](const Entry& entry) {
        if (entry.lastDrawn >= frame) {
            return false;
        }
        SDL_FreeSurface(entry.runs);
        return true;
    });
}

}  // namespace stage
