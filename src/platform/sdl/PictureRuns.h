#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Surface;

namespace stage {

// A picture kept in the pixel format of the software renderer's own picture, to be blitted
// straight into it as runs of pixels (SDL's run-length blits): transparent runs are skipped and
// opaque ones copied, several times faster than the renderer blends a texture pixel by pixel. A
// tinted picture gets a run-length copy of its own per tint, so no pixel is tinted at draw time.
class PictureRuns {
public:
    // A copy of `pixels` in `format`; null when SDL cannot convert it.
    static std::unique_ptr<PictureRuns> From(SDL_Surface* pixels, uint32_t format);
    ~PictureRuns();
    PictureRuns(const PictureRuns&) = delete;
    PictureRuns& operator=(const PictureRuns&) = delete;

    // Whether a copy tinted by `color` is made already.
    bool Has(Color32 color) const;
    // The run-length copy tinted by `color` (each channel times color / 255), made on the first
    // ask and marked used on `frame`; null when SDL cannot make it.
    SDL_Surface* Tinted(Color32 color, uint64_t frame);
    // Frees the tinted copies last used before `frame`.
    void FreeUnusedSince(uint64_t frame);

private:
    explicit PictureRuns(SDL_Surface* source) : source_(source) {}

    struct Tint {
        Color32 color;
        SDL_Surface* runs = nullptr;
        uint64_t lastUsed = 0;
    };

    SDL_Surface* source_ = nullptr;
    std::vector<Tint> tints_;
};

}  // namespace stage
