/*
 * Checks and stores a picture's pixels, and numbers the pictures from one shared counter.
 */
#include "platform/render/PictureTexture.h"

#include <atomic>
#include <utility>

namespace stage {
namespace {

std::atomic<uint64_t> nextId{1};

}  // namespace

PictureTexture::PictureTexture() : id_(nextId++) {}

bool PictureTexture::Set(int width, int height, std::vector<uint8_t> rgba) {
    // A refused picture leaves the old pixels and version as they were; 2 x 2 needs exactly 16
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        return false;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    ++version_;
    return true;
}

}  // namespace stage
