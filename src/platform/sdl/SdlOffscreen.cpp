/*
 * Provides a memory surface with a software renderer and render backend on top, and encodes raw
 * RGBA pixels to a PNG file. The three drawing objects depend on each other in the order they are
 * created, and are torn down in reverse. Saving encodes the whole picture into a string through a
 * custom SDL stream first, and touches the destination only after encoding succeeded.
 */
#include "platform/sdl/SdlOffscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Files.h"

namespace stage {
namespace {

// An SDL stream that appends everything written to a string, for encoding PNGs in memory.
struct MemoryWriter {
    std::string bytes;
    // May lie past the end of bytes after a seek; the next write then fills the gap with zeros.
    Sint64 position = 0;
};

// The stream keeps a bare pointer to writer, which must stay in place until the stream is closed.
SDL_RWops* OpenMemoryWriter(MemoryWriter& writer) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->hidden.unknown.data1 = &writer;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<MemoryWriter*>(s->hidden.unknown.data1)->bytes.size());
    };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        auto* w = static_cast<MemoryWriter*>(s->hidden.unknown.data1);
        const auto size = static_cast<Sint64>(w->bytes.size());
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? w->position : size;
        // A seek to before the start fails and leaves the position as it was.
        if (base + offset < 0) {
            return -1;
        }
        w->position = base + offset;
        return w->position;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        auto* w = static_cast<MemoryWriter*>(s->hidden.unknown.data1);
        const size_t length = size * count;
        const auto at = static_cast<size_t>(w->position);
        // Grows the string only as far as needed, so writing after a seek back overwrites in
        // place. With 10 bytes held, 4 bytes written at position 8 extend it to 12.
        if (w->bytes.size() < at + length) {
            w->bytes.resize(at + length);
        }
        w->bytes.replace(at, length, static_cast<const char*>(data), length);
        w->position += static_cast<Sint64>(length);
        // SDL expects the number of objects written, not the number of bytes.
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        // Frees just the stream; the bytes stay with the writer for the caller to use.
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height, std::string& error) {
    std::unique_ptr<SdlOffscreen> offscreen(new SdlOffscreen());
    offscreen->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (offscreen->surface_ == nullptr) {
        error = std::string("could not make a ") + std::to_string(width) + "x" +
                std::to_string(height) + " picture: " + SDL_GetError();
        return nullptr;
    }
    offscreen->renderer_ = SDL_CreateSoftwareRenderer(offscreen->surface_);
    if (offscreen->renderer_ == nullptr) {
        error = std::string("could not start the software renderer: ") + SDL_GetError();
        // The destructor runs on this early return and frees the surface already made.
        return nullptr;
    }
    offscreen->backend_ =
        std::make_unique<SdlRenderBackend>(offscreen->renderer_, offscreen->surface_);
    return offscreen;
}

SdlOffscreen::~SdlOffscreen() {
    // The backend uses the renderer, and the renderer draws into the surface, so they go in this
    // order. The null checks cover a Create that stopped halfway.
    backend_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

int SdlOffscreen::width() const {
    return surface_->w;
}

int SdlOffscreen::height() const {
    return surface_->h;
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
             std::string& error) {
    // Four bytes per pixel: a 100x50 picture needs at least 20000.
    if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture is incomplete";
        return false;
    }
    // The surface borrows the caller's pixels without copying them; encoding only reads them,
    // which is why the const_cast is acceptable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    MemoryWriter writer;
    SDL_RWops* stream = OpenMemoryWriter(writer);
    // The 1 tells SDL_image to close the stream itself, so it is not closed here.
    const int encoded = stream != nullptr ? IMG_SavePNG_RW(surface, stream, 1) : -1;
    SDL_FreeSurface(surface);
    if (encoded != 0 || writer.bytes.empty()) {
        error = std::string("could not encode the PNG: ") + IMG_GetError();
        return false;
    }
    if (!WriteFileAtomically(path, writer.bytes)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace stage
