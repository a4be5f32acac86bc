/*
 * Hands out shared font handles from a cache keyed by path, so equal paths give the same data and
 * id. Only the path is recorded here; no font file is opened.
 */
#include "platform/render/Font.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/render/AssetPath.h"

namespace stage {

struct Font::Data {
    uint32_t id = 0;
    std::string path;
};

namespace {

constexpr std::string_view RegularPath = "fonts/DejaVuSans.ttf";
constexpr std::string_view BoldPath = "fonts/DejaVuSans-Bold.ttf";

}  // namespace

Font::Font() {
    // Load builds its result with the private constructor; using the default one there would
    // re-enter this static's initialisation.
    static const Font regular = Load(RegularPath);
    data_ = regular.data_;
}

Font Font::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const Data>, std::less<>> fonts;
    static uint32_t nextId = 1;
    if (!IsSafeAssetPath(path)) {
        Log::Error("Refused a font path that leaves the assets folder: " + std::string(path));
        // Replaced before the lookup, so a refused path shares the regular font's entry and id.
        path = RegularPath;
    }
    auto it = fonts.find(path);
    if (it == fonts.end()) {
        auto data = std::make_shared<Data>();
        data->id = nextId++;
        data->path = std::string(path);
        it = fonts.emplace(std::string(path), std::move(data)).first;
    }
    return Font(it->second);
}

Font Font::Bold() {
    return Load(BoldPath);
}

const std::string& Font::path() const {
    return data_->path;
}

uint32_t Font::id() const {
    return data_->id;
}

void FieldCodec<Font>::Read(const nlohmann::json& v, Font& out, LoadContext&) {
    if (!v.is_string()) {
        detail::FieldTypeError("a font path such as \"fonts/DejaVuSans-Bold.ttf\"", v);
    }
    const std::string path = v.get<std::string>();
    // Tested ahead of Load, which would log and substitute the regular font instead of failing the
    // field.
    if (!IsSafeAssetPath(path)) {
        throw LoadError("the font path '" + path + "' must stay inside the assets folder");
    }
    out = Font::Load(path);
}

}  // namespace stage
