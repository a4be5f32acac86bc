#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FieldVisitor.h"

namespace stage {

// A TrueType font file under assets/ ("fonts/DejaVuSans-Bold.ttf"). A cheap shared handle; a
// default Font is the game's regular face, DejaVu Sans. The backend opens it at the sizes drawn;
// a font that cannot be opened is logged once and its texts drawn as magenta bars.
class Font {
public:
    Font();
    static Font Load(std::string_view path);
    static Font Bold();  // DejaVu Sans Bold

    const std::string& path() const;
    uint32_t id() const;  // unique per path, for backend caches
    bool operator==(const Font& other) const { return data_ == other.data_; }

private:
    struct Data;
    explicit Font(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

// A font path under assets/.
template <>
struct FieldCodec<Font> {
    static void Read(const nlohmann::json& v, Font& out, LoadContext& context);
};

}  // namespace stage
