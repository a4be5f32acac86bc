/*
 * Gives each render texture its id and size, and reads one from JSON, where null means none and
 * both sides must pass ReadSide.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <string>

#include "platform/core/LoadError.h"

namespace stage {
namespace {

uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
}

int ReadSide(const nlohmann::json& v, const char* name) {
    const auto it = v.find(name);
    // The range is checked in 64 bits before the value is read as int, so 4294967297 is refused
    // rather than cut down to 1.
    if (it == v.end() || !it->is_number_integer() || it->get<int64_t>() < 1 ||
        it->get<int64_t>() > RenderTexture::MaxSide) {
        throw LoadError(std::string("a render texture's \"") + name +
                        "\" must be a whole number of pixels from 1 to " +
                        std::to_string(RenderTexture::MaxSide));
    }
    return it->get<int>();
}

}  // namespace

// A size given in code is clamped, so 5000 becomes 2048, while the same size in JSON throws.
RenderTexture::RenderTexture(int width, int height)
    : id_(NextId()),
      width_(std::clamp(width, 1, MaxSide)),
      height_(std::clamp(height, 1, MaxSide)) {}

void FieldCodec<std::shared_ptr<RenderTexture>>::Read(const nlohmann::json& v,
                                                      std::shared_ptr<RenderTexture>& out,
                                                      LoadContext& /*context*/) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_object()) {
        throw LoadError(R"(expected {"width": W, "height": H} in pixels)");
    }
    const int width = ReadSide(v, "width");
    const int height = ReadSide(v, "height");
    // Assigned only after both sides pass, so a failed read leaves the earlier texture in place.
    out = std::make_shared<RenderTexture>(width, height);
}

}  // namespace stage
