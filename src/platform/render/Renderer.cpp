/*
 * Keeps what renderers have in common: their sorting values, their registration with the render
 * system and their material. Enabling registers a renderer, and disabling or destroying it
 * unregisters it. The tint and texture helpers give back the caller's own value when there is no
 * material.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayer.h"

namespace stage {
namespace {

uint64_t NextCreationIndex() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Renderer::Renderer()
    : sortingLayerValue_(SortingLayer::GetLayerValueFromName("Default")),
      creationIndex_(NextCreationIndex()) {}

// Unregister ignores a renderer that is not registered, so this may follow OnDisable.
Renderer::~Renderer() {
    RenderSystem::Unregister(*this);
}

void Renderer::Fields(FieldVisitor& fields) {
    // The visitor works on a copy, so an unknown layer throws before the stored name or value
    // changes.
    std::string layer = sortingLayerName_;
    fields("sortingLayer", layer);
    if (layer != sortingLayerName_) {
        if (!SortingLayer::Exists(layer)) {
            throw LoadError("no sorting layer '" + layer + "' in the project settings");
        }
        SetSortingLayerName(std::move(layer));
    }
    fields("sortingOrder", sortingOrder);
    fields("material", material_);
}

void Renderer::OnEnable() {
    RenderSystem::Register(*this);
}

void Renderer::OnDisable() {
    RenderSystem::Unregister(*this);
}

void Renderer::SetSortingLayerName(std::string name) {
    // Name and value change together, because the draw order is sorted by the value alone.
    sortingLayerValue_ = SortingLayer::GetLayerValueFromName(name);
    sortingLayerName_ = std::move(name);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy again, instead of changing a material that others may
    // share.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

Color Renderer::Tinted(Color color) const {
    return material_ ? color * material_->color() : color;
}

const Sprite& Renderer::TextureOr(const Sprite& fallback) const {
    return material_ && material_->mainTexture() ? material_->mainTexture() : fallback;
}

Color32 Renderer::ShineColor() const {
    if (!material_ || material_->shader() != Shader::Shine) {
        return {0, 0, 0, 0};
    }
    // Alpha is multiplied in beforehand: red 0.8 at alpha 0.5 adds 0.4.
    const Color shine = material_->GetColor(Material::ShineColorId());
    // Added on top: the colour's alpha is how strongly it glows.
    return Color32::From({shine.r * shine.a, shine.g * shine.a, shine.b * shine.a, shine.a});
}

}  // namespace stage
