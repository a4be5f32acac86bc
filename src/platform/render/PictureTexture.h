#pragma once

#include <cstdint>
#include <vector>

namespace stage {

// A picture the program paints itself (a video's frames) and the backend shows as a texture: RGBA
// bytes, top row first. Every Set bumps the version, so the backend uploads a picture only when it
// changed.
class PictureTexture {
public:
    PictureTexture();
    PictureTexture(const PictureTexture&) = delete;
    PictureTexture& operator=(const PictureTexture&) = delete;

    uint64_t id() const { return id_; }            // unique for the program's life
    uint64_t version() const { return version_; }  // 0 until the first Set
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    // A picture of width x height with 4 bytes a pixel; a size that does not match is refused.
    bool Set(int width, int height, std::vector<uint8_t> rgba);

private:
    uint64_t id_;
    uint64_t version_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace stage
