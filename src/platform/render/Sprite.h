#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FieldVisitor.h"
#include "platform/core/math/Vector2.h"

namespace stage {

enum class SpriteFormat { Svg, Png };

// A picture from a file under assets/ (SVG or PNG) shown at a pixels-per-unit scale around a
// pivot. A cheap shared handle: copies name the same picture, a default Sprite is none. Loading
// reads only the picture's size (no decoding), so headless runs know every sprite's world size;
// the backend rasterises an SVG at the size it is drawn. A file that cannot be read is logged
// once with its path and drawn as a magenta checker.
class Sprite {
public:
    Sprite() = default;
    // Cached: the same path, scale and pivot give the same picture.
    static Sprite Load(std::string_view path, float pixelsPerUnit = 100.0f,
                       Vector2 pivot = {0.5f, 0.5f});

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Sprite& other) const { return data_ == other.data_; }

    const std::string& path() const;
    float pixelsPerUnit() const;
    Vector2 pivot() const;      // 0..1 from the bottom left
    Vector2 pixelSize() const;  // of the file; the placeholder's size when missing
    Vector2 size() const;       // in world units: pixelSize / pixelsPerUnit
    SpriteFormat format() const;
    bool isMissing() const;  // drawn as the placeholder
    uint32_t id() const;     // unique per picture, for backend caches; 0 for none

private:
    struct Data;
    explicit Sprite(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

// Reads the size of an SVG document (width/height attributes, else its viewBox) or of a PNG
// file's header. False when neither is found.
bool ReadPictureSize(std::string_view bytes, SpriteFormat format, Vector2& size);

// "sprites/dude.svg", {"path": "sprites/dude.svg", "pixelsPerUnit": 200, "pivot": [0.5, 0]}, or
// null for none.
template <>
struct FieldCodec<Sprite> {
    static void Read(const nlohmann::json& v, Sprite& out, LoadContext& context);
};

}  // namespace stage
