#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Sprite.h"

namespace stage {

// How a material's renderer is drawn. Default: the picture times the colour "_Color". Shine: the
// same, then the picture once more, added on top, in "_ShineColor" (its alpha is the strength),
// which is how a checkpoint's cabin glows.
enum class Shader { Default, Shine };

// A main texture and named colour properties, shared by every renderer that uses it. Renderers
// hand out a private copy on request (Renderer::material()); a copy made by hand
// (std::make_shared<Material>(*shared)) is just as private.
class Material {
public:
    Material() = default;
    explicit Material(Shader shader) : shader_(shader) {}

    // A material file under assets/ ({"shader": "Shine", "mainTexture": "sprites/rope.svg",
    // "colors": {"_ShineColor": "#FFFFFF00"}}), loaded once and shared. A missing or broken file
    // is logged and gives a default material.
    static std::shared_ptr<Material> Load(std::string_view path);

    // Names of colour properties as small numbers, the same for every material: look a name up
    // once and pass the number.
    static int PropertyToID(std::string_view name);

    Shader shader() const { return shader_; }
    void SetShader(Shader shader) { shader_ = shader; }

    const Sprite& mainTexture() const { return mainTexture_; }
    void SetMainTexture(Sprite texture) { mainTexture_ = std::move(texture); }
    // Repeats per tile along x and y (lines in tile mode read x).
    Vector2 mainTextureScale() const { return mainTextureScale_; }
    void SetMainTextureScale(Vector2 scale) { mainTextureScale_ = scale; }

    // "_Color", white unless set.
    Color color() const { return GetColor(ColorId()); }
    void SetColor(Color color) { SetColor(ColorId(), color); }

    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    // An unset property reads (0, 0, 0, 0), except "_Color", which reads white.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(int id, Color color);
    void SetColor(std::string_view name, Color color) { SetColor(PropertyToID(name), color); }

    static int ColorId();
    static int ShineColorId();

    // Reads the material's JSON form (the file format above); throws LoadError.
    static Material FromJson(const nlohmann::json& v, LoadContext& context);

private:
    Shader shader_ = Shader::Default;
    Sprite mainTexture_;
    Vector2 mainTextureScale_{1.0f, 1.0f};
    std::vector<std::pair<int, Color>> colors_;  // few per material: a list beats a map
};

// A material file path (shared), or the material written out in place (its own copy).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& v, std::shared_ptr<Material>& out, LoadContext& context);
};

}  // namespace stage
