/*
 * Reads materials from JSON, shares those loaded by path, and stores their colours under small
 * integer property ids. Load and the field codec both parse through FromJson, which reports bad
 * input by throwing LoadError. Load catches that and logs it, whereas the codec lets it reach the
 * caller for a material written inline.
 */
#include "platform/render/Material.h"

#include <map>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/render/AssetPath.h"

namespace stage {
namespace {

// A name's index in this list is its id, so entries must not be removed or reordered. Ids follow
// the order in which names are first asked for, and so may differ between runs.
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

// Reading a file outside a scene load still goes through the field codecs, which want a context.
class FileContext final : public LoadContext {
public:
    explicit FileContext(std::string label) : label_(std::move(label)) {}
    // There is no scene to search here, so every object lookup finds nothing.
    Object* FindObject(std::string_view) const override { return nullptr; }
    const std::string& FileLabel() const override { return label_; }

private:
    std::string label_;
};

}  // namespace

// An unknown name is added, so this always gives an id. The search is linear, which is why ColorId
// and ShineColorId keep their results in statics.
int Material::PropertyToID(std::string_view name) {
    std::vector<std::string>& names = PropertyNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

int Material::ColorId() {
    static const int id = PropertyToID("_Color");
    return id;
}

int Material::ShineColorId() {
    static const int id = PropertyToID("_ShineColor");
    return id;
}

bool Material::HasProperty(int id) const {
    for (const auto& [key, value] : colors_) {
        if (key == id) {
            return true;
        }
    }
    return false;
}

Color Material::GetColor(int id) const {
    for (const auto& [key, value] : colors_) {
        if (key == id) {
            return value;
        }
    }
    // An unset main colour reads as white and any other unset colour as clear. HasProperty tells
    // an unset colour from one stored with the same value.
    return id == ColorId() ? Color::white() : Color::clear();
}

void Material::SetColor(int id, Color color) {
    // Overwriting an existing entry keeps one per id, so the first match found by GetColor is the
    // only one.
    for (auto& [key, value] : colors_) {
        if (key == id) {
            value = color;
            return;
        }
    }
    colors_.emplace_back(id, color);
}

Material Material::FromJson(const nlohmann::json& v, LoadContext& context) {
    if (!v.is_object()) {
        detail::FieldTypeError("a material", v);
    }
    Material material;
    for (const auto& [key, value] : v.items()) {
        if (key == "shader") {
            // A shader value that is not a string becomes an empty name and ends in the unknown
            // shader error.
            const std::string name = value.is_string() ? value.get<std::string>() : "";
            if (name == "Default") {
                material.shader_ = Shader::Default;
            } else if (name == "Shine") {
                material.shader_ = Shader::Shine;
            } else {
                throw LoadError("unknown shader '" + name + "' (Default or Shine)");
            }
        } else if (key == "mainTexture") {
            FieldCodec<Sprite>::Read(value, material.mainTexture_, context);
        } else if (key == "mainTextureScale") {
            FieldCodec<Vector2>::Read(value, material.mainTextureScale_, context);
        } else if (key == "colors") {
            if (!value.is_object()) {
                detail::FieldTypeError("colours by property name", value);
            }
            for (const auto& [name, color] : value.items()) {
                Color read;
                FieldCodec<Color>::Read(color, read, context);
                material.SetColor(name, read);
            }
        } else {
            // Unknown keys are errors, so a misspelt setting is reported and not silently ignored.
            throw LoadError("unknown material setting '" + key + "'");
        }
    }
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
    // Everyone who loads the same path gets the same object, so a change made through one holder
    // shows for all of them.
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    if (const auto it = materials.find(path); it != materials.end()) {
        return it->second;
    }
    auto material = std::make_shared<Material>();
    const std::string label(path);
    if (!IsSafeAssetPath(path)) {
        Log::Error("Refused a material path that leaves the assets folder: " + label);
    } else if (const auto document = ReadJsonFile(AssetFilePath(path))) {
        try {
            // The shared material is assigned only once FromJson has returned, so an error part
            // way through leaves it with its default values.
            FileContext context(label);
            *material = FromJson(*document, context);
        } catch (const LoadError& error) {
            Log::Error(label + ": " + error.what());
        }
    }
    // Failures are stored too: a refused, unreadable or invalid file yields a default material,
    // and later loads of that path neither read nor log again.
    materials.emplace(label, material);
    return material;
}

// Null clears the field, a path gives the shared material from Load, and an object makes a new
// material belonging to this field's value alone.
void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& v,
                                                 std::shared_ptr<Material>& out,
                                                 LoadContext& context) {
    if (v.is_null()) {
        out = nullptr;
    } else if (v.is_string()) {
        const std::string path = v.get<std::string>();
        // Load would only log a refused path and return a default material; throwing here makes
        // the field itself fail.
        if (!IsSafeAssetPath(path)) {
            throw LoadError("the material path '" + path + "' must stay inside the assets folder");
        }
        out = Material::Load(path);
    } else {
        out = std::make_shared<Material>(Material::FromJson(v, context));
    }
}

}  // namespace stage
