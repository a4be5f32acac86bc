/*
 * Resolves sprite paths to shared, immutable picture records without decoding the pictures. Load
 * looks for a record by path, scale and pivot; when there is none, it takes the file's size and
 * format from a second cache keyed by path alone, which ReadInfo fills by checking the path and
 * parsing the SVG tag or PNG header. A file that fails any check still gets a record, with the
 * placeholder's size and the missing flag set. The JSON codec at the end validates settings more
 * strictly and then goes through the same Load.
 */
#include "platform/render/Sprite.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/render/AssetPath.h"

namespace stage {

struct Sprite::Data {
    uint32_t id = 0;
    std::string path;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot;
    Vector2 pixelSize;
    SpriteFormat format = SpriteFormat::Svg;
    bool missing = false;
};

namespace {

constexpr float PlaceholderPixels = 64.0f;  // a missing picture shows as a 64 px checker

// What the file itself says, read once per path whatever scale it is loaded at.
struct PictureInfo {
    // These defaults describe the placeholder, so ReadInfo can return early from any failure and
    // still hand back a usable size.
    Vector2 pixelSize{PlaceholderPixels, PlaceholderPixels};
    SpriteFormat format = SpriteFormat::Svg;
    bool missing = true;
};

// Only the text is lowered, so the suffix must be given in lower case: "Dude.PNG" matches ".png",
// but nothing with a capital letter in the suffix would match.
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    for (size_t i = 0; i < suffix.size(); ++i) {
        const char c = text[text.size() - suffix.size() + i];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) {
            return false;
        }
    }
    return true;
}

constexpr float MaxSpritePixels = 4096.0f;

PictureInfo ReadInfo(const std::string& path) {
    PictureInfo info;
    // Checked before the file is touched, because Load can be called with paths that did not come
    // through the codec.
    if (!IsSafeAssetPath(path)) {
        Log::Error("Refused a sprite path that leaves the assets folder: " + path);
        return info;
    }
    if (EndsWith(path, ".png")) {
        info.format = SpriteFormat::Png;
    } else if (!EndsWith(path, ".svg")) {
        Log::Error("Unsupported sprite format (SVG or PNG only): " + path);
        return info;
    }
    const auto bytes = ReadWholeFile(AssetFilePath(path));
    if (!bytes) {
        Log::Error("Missing sprite: " + path);
        return info;
    }
    Vector2 size;
    if (!ReadPictureSize(*bytes, info.format, size)) {
        Log::Error("Unreadable sprite (no picture size found): " + path);
        return info;
    }
    if (size.x > MaxSpritePixels || size.y > MaxSpritePixels) {
        // Rasterised, a picture this big would take gigabytes; it shows as the placeholder.
        char declared[96];
        // An SVG may declare sizes near 3e38, whose digits would not fit in 96 bytes; snprintf
        // cuts the message short instead of overrunning the buffer.
        std::snprintf(declared, sizeof declared, "%.0f x %.0f pixels; at most %.0f", size.x, size.y,
                      MaxSpritePixels);
        Log::Error("The sprite " + path + " declares " + declared + " on a side are drawn");
        return info;
    }
    // Size and flag change together, only after every check has passed, so a missing entry keeps
    // the placeholder's 64 x 64.
    info.pixelSize = size;
    info.missing = false;
    return info;
}

// Failures are cached like successes. That keeps the error to one log line per path, and it also
// means a file added or changed later is not noticed while the program runs. The returned
// reference stays valid as the map grows, since std::map does not move its entries.
const PictureInfo& InfoFor(const std::string& path) {
    static std::map<std::string, PictureInfo, std::less<>> infos;
    auto it = infos.find(path);
    if (it == infos.end()) {
        it = infos.emplace(path, ReadInfo(path)).first;
    }
    return it->second;
}

// The number at the start of an attribute value, if its unit is pixels (or none).
bool ParseLength(std::string_view value, float& out) {
    // strtof needs a terminated string, which a view into the file does not give. "120px" and
    // "120" yield 120, while "100%" and "10em" are refused, so the caller can turn to the viewBox.
    const std::string text(value);
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || number <= 0.0f) {
        return false;
    }
    const std::string_view unit(end);
    if (!unit.empty() && unit != "px") {
        return false;
    }
    out = number;
    return true;
}

// The value of `name="..."` inside the opening tag, if present.
bool FindAttribute(std::string_view tag, std::string_view name, std::string_view& value) {
    size_t from = 0;
    while ((from = tag.find(name, from)) != std::string_view::npos) {
        // The name must follow white space, so looking for "width" does not stop at the end of
        // "stroke-width".
        const bool startsWord = from > 0 && (tag[from - 1] == ' ' || tag[from - 1] == '\n' ||
                                             tag[from - 1] == '\t' || tag[from - 1] == '\r');
        size_t at = from + name.size();
        // Moving on before the checks means every continue resumes after this occurrence, so the
        // loop ends.
        from = at;
        if (!startsWord) {
            continue;
        }
        while (at < tag.size() && tag[at] == ' ') {
            ++at;
        }
        if (at >= tag.size() || tag[at] != '=') {
            continue;
        }
        ++at;
        while (at < tag.size() && tag[at] == ' ') {
            ++at;
        }
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) {
            continue;
        }
        const char quote = tag[at];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const size_t close = tag.find(quote, at + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        value = tag.substr(at + 1, close - at - 1);
        return true;
    }
    return false;
}

bool ReadSvgSize(std::string_view bytes, Vector2& size) {
    const size_t open = bytes.find("<svg");
    if (open == std::string_view::npos) {
        return false;
    }
    const size_t close = bytes.find('>', open);
    if (close == std::string_view::npos) {
        return false;
    }
    // Limited to the opening tag, so that attributes of shapes further down are not taken for the
    // document's size.
    const std::string_view tag = bytes.substr(open, close - open);
    std::string_view width;
    std::string_view height;
    float w = 0.0f;
    float h = 0.0f;
    // Both sides must be given in pixels; if one is absent or relative, neither is used and the
    // viewBox decides.
    if (FindAttribute(tag, "width", width) && FindAttribute(tag, "height", height) &&
        ParseLength(width, w) && ParseLength(height, h)) {
        size = {w, h};
        return true;
    }
    std::string_view viewBox;
    if (!FindAttribute(tag, "viewBox", viewBox)) {
        return false;
    }
    const std::string text(viewBox);
    float box[4] = {};
    const char* at = text.c_str();
    // Reads min x, min y, width and height. strtof skips leading spaces but not commas, so
    // separators are stepped over by hand: "0,0,48 32" gives a size of 48 x 32. Fewer than four
    // numbers fail.
    for (float& number : box) {
        char* end = nullptr;
        number = std::strtof(at, &end);
        if (end == at) {
            return false;
        }
        at = end;
        while (*at == ' ' || *at == ',') {
            ++at;
        }
    }
    if (box[2] <= 0.0f || box[3] <= 0.0f) {
        return false;
    }
    size = {box[2], box[3]};
    return true;
}

bool ReadPngSize(std::string_view bytes, Vector2& size) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach exactly to the end of the height at offset 20, so the fixed offsets read
    // below stay inside the data.
    if (bytes.size() < 24) {
        return false;
    }
    for (size_t i = 0; i < 8; ++i) {
        if (static_cast<unsigned char>(bytes[i]) != Signature[i]) {
            return false;
        }
    }
    if (bytes.substr(12, 4) != "IHDR") {
        return false;
    }
    auto be32 = [&bytes](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            // The most significant byte comes first, and the cast stops bytes above 0x7F from
            // being sign-extended. The bytes 00 00 02 00 give 512.
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    const uint32_t w = be32(16);
    const uint32_t h = be32(20);
    // This only rejects implausible headers. A 5000 pixel wide PNG passes here and is turned down
    // by the tighter MaxSpritePixels limit in ReadInfo.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) {
        return false;
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

}  // namespace

bool ReadPictureSize(std::string_view bytes, SpriteFormat format, Vector2& size) {
    return format == SpriteFormat::Png ? ReadPngSize(bytes, size) : ReadSvgSize(bytes, size);
}

Sprite Sprite::Load(std::string_view path, float pixelsPerUnit, Vector2 pivot) {
    using Key = std::tuple<std::string, float, float, float>;
    static std::map<Key, std::shared_ptr<const Data>> sprites;
    static uint32_t nextId = 1;
    // Written as a negation so that NaN is caught too; as part of a map key it would break the
    // ordering.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Error("A sprite needs a positive pixels-per-unit scale: " + std::string(path));
        pixelsPerUnit = 100.0f;
    }
    Key key{std::string(path), pixelsPerUnit, pivot.x, pivot.y};
    auto it = sprites.find(key);
    if (it == sprites.end()) {
        const PictureInfo& info = InfoFor(std::get<0>(key));
        auto data = std::make_shared<Data>();
        // Ids start at 1, leaving 0 for the empty sprite. The same file at another scale or pivot
        // is a separate record with its own id.
        data->id = nextId++;
        data->path = std::get<0>(key);
        data->pixelsPerUnit = pixelsPerUnit;
        data->pivot = pivot;
        data->pixelSize = info.pixelSize;
        data->format = info.format;
        data->missing = info.missing;
        // The cache keeps each record alive for the rest of the run, and equal keys share one
        // pointer, which is what operator== compares. The key is moved only here, after its path
        // has been copied into the record.
        it = sprites.emplace(std::move(key), std::move(data)).first;
    }
    return Sprite(it->second);
}

// The accessors answer on an empty handle as well; the static string gives the returned reference
// something lasting to refer to.
const std::string& Sprite::path() const {
    static const std::string none;
    return data_ ? data_->path : none;
}
float Sprite::pixelsPerUnit() const {
    return data_ ? data_->pixelsPerUnit : 100.0f;
}
Vector2 Sprite::pivot() const {
    return data_ ? data_->pivot : Vector2(0.5f, 0.5f);
}
Vector2 Sprite::pixelSize() const {
    return data_ ? data_->pixelSize : Vector2();
}
// A picture 200 pixels wide at 100 pixels per unit is 2 world units wide.
Vector2 Sprite::size() const {
    return data_ ? data_->pixelSize / data_->pixelsPerUnit : Vector2();
}
SpriteFormat Sprite::format() const {
    return data_ ? data_->format : SpriteFormat::Svg;
}
// An empty sprite is not missing: it names no file, so no placeholder is due.
bool Sprite::isMissing() const {
    return data_ && data_->missing;
}
uint32_t Sprite::id() const {
    return data_ ? data_->id : 0;
}

void FieldCodec<Sprite>::Read(const nlohmann::json& v, Sprite& out, LoadContext& context) {
    if (v.is_null()) {
        out = Sprite();
        return;
    }
    std::string path;
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    if (v.is_string()) {
        path = v.get<std::string>();
    } else if (v.is_object() && v.contains("path") && v["path"].is_string()) {
        path = v["path"].get<std::string>();
        for (const auto& [key, value] : v.items()) {
            if (key == "pixelsPerUnit") {
                FieldCodec<float>::Read(value, pixelsPerUnit, context);
                // Load would log this and carry on at 100; data being loaded is rejected instead.
                if (!(pixelsPerUnit > 0.0f)) {
                    throw LoadError("pixelsPerUnit must be above 0");
                }
            } else if (key == "pivot") {
                FieldCodec<Vector2>::Read(value, pivot, context);
            } else if (key != "path") {
                // Unknown keys are errors, so a misspelt setting does not pass unnoticed.
                throw LoadError("unknown sprite setting '" + key + "'");
            }
        }
    } else {
        detail::FieldTypeError("a sprite path or {\"path\": ..., \"pixelsPerUnit\": ...}", v);
    }
    if (!IsSafeAssetPath(path)) {
        throw LoadError("the sprite path '" + path + "' must stay inside the assets folder");
    }
    // Assigned last, so a LoadError thrown above leaves the caller's sprite as it was.
    out = Sprite::Load(path, pixelsPerUnit, pivot);
}

}  // namespace stage
