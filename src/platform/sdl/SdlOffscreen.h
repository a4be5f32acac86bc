#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SdlRenderBackend.h"

struct SDL_Surface;

namespace stage {

// A picture in memory drawn by SDL's software renderer: screenshots, tests and benchmarks. Needs
// no display and no video driver.
class SdlOffscreen {
public:
    // Null, with the reason in `error`, when SDL cannot make it.
    static std::unique_ptr<SdlOffscreen> Create(int width, int height, std::string& error);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    SdlRenderBackend& backend() { return *backend_; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const;
    int height() const;

private:
    SdlOffscreen() = default;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

// Encodes RGBA bytes (top row first) as PNG and writes them to `path` in one step, so a failed
// write leaves no half file. False with the reason in `error`.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
             std::string& error);

}  // namespace stage
