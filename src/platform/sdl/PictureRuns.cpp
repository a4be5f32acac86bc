/*
 * Converts a picture once to a given pixel format and derives tinted copies from that untouched
 * source on demand. A request first searches the list of finished tints by exact color; a miss
 * duplicates the source, multiplies its pixels and stores the result with the frame number. The
 * object owns the source and the copies, so a surface handed out stays valid only until a purge
 * drops it or the object dies.
 */
#include "platform/sdl/PictureRuns.h"

#include <SDL.h>

namespace stage {
namespace {

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

uint8_t Times(uint8_t channel, uint8_t tint) {
    // The product is computed as int, so 255 * 255 does not overflow; the division truncates: 200
    // * 128 / 255 gives 100.
    return static_cast<uint8_t>(channel * tint / 255);
}

}  // namespace

std::unique_ptr<PictureRuns> PictureRuns::From(SDL_Surface* pixels, uint32_t format) {
    SDL_Surface* source = SDL_ConvertSurfaceFormat(pixels, format, 0);
    if (source == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<PictureRuns>(new PictureRuns(source));
}

PictureRuns::~PictureRuns() {
    for (const Tint& tint : tints_) {
        SDL_FreeSurface(tint.runs);
    }
    SDL_FreeSurface(source_);
}

bool PictureRuns::Has(Color32 color) const {
    for (const Tint& tint : tints_) {
        if (Same(tint.color, color)) {
            return true;
        }
    }
    return false;
}

SDL_Surface* PictureRuns::Tinted(Color32 color, uint64_t frame) {
    for (Tint& tint : tints_) {
        if (Same(tint.color, color)) {
            tint.lastUsed = frame;
            return tint.runs;
        }
    }
    SDL_Surface* runs = SDL_DuplicateSurface(source_);
    if (runs == nullptr) {
        return nullptr;
    }
    if (!Same(color, Color32{})) {
        const SDL_PixelFormat* format = runs->format;
        for (int y = 0; y < runs->h; ++y) {
            // The pitch counts bytes, so the row is found through a byte pointer; reading it as
            // uint32_t requires a format of four bytes per pixel.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(runs->pixels) +
                                                    static_cast<ptrdiff_t>(y) * runs->pitch);
            for (int x = 0; x < runs->w; ++x) {
                uint8_t r = 0;
                uint8_t g = 0;
                uint8_t b = 0;
                uint8_t a = 0;
                SDL_GetRGBA(row[x], format, &r, &g, &b, &a);
                row[x] = SDL_MapRGBA(format, Times(r, color.r), Times(g, color.g),
                                     Times(b, color.b), Times(a, color.a));
            }
        }
    }
    SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
    // Requested after the loop, because the pixels are written directly and must not be run-length
    // encoded by then.
    SDL_SetSurfaceRLE(runs, 1);
    tints_.push_back({color, runs, frame});
    return runs;
}

void PictureRuns::FreeUnusedSince(uint64_t frame) {
    std::erase_if(tints_, [frame](const Tint& tint) {
        // With frame 10, a copy last used on 10 stays and one last used on 9 goes.
        if (tint.lastUsed >= frame) {
            return false;
        }
        SDL_FreeSurface(tint.runs);
        return true;
    });
}

}  // namespace stage
