#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/FieldVisitor.h"

namespace stage {

// A picture a camera draws into instead of the screen (a water's reflection), which a mesh then
// shows. The backend holds the pixels; this only names them and gives their size.
class RenderTexture {
public:
    static constexpr int MaxSide = 2048;  // pixels

    // The size is clamped to 1..MaxSide.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    uint64_t id() const { return id_; }  // unique for the program's life
    int width() const { return width_; }
    int height() const { return height_; }

private:
    uint64_t id_;
    int width_;
    int height_;
};

// {"width": W, "height": H} in pixels, each a whole number from 1 to MaxSide; null for none.
template <>
struct FieldCodec<std::shared_ptr<RenderTexture>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<RenderTexture>& out,
                     LoadContext& context);
};

}  // namespace stage
