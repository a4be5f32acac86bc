#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"

namespace stage {

class Painter;

// Base of everything drawn in the world. While active and enabled it is in the frame's draw list,
// drawn back to front by sorting layer, then sorting order, then creation order. Subclasses that
// override OnEnable or OnDisable call these.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // sortingLayer (name), sortingOrder, material.
    void Fields(FieldVisitor& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return sortingLayerValue_; }
    // Clamped to -32768..32767 when drawn.
    int sortingOrder = 0;

    // The material every user of it shares (may be null: drawn as Default in white).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a private copy of the shared one, made on first use, so
    // changing it changes no other renderer.
    Material& material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    uint64_t creationIndex() const { return creationIndex_; }
    bool isRegistered() const { return drawListIndex_ >= 0; }

    // Appends this renderer's triangles for the current frame.
    virtual void Draw(Painter& painter) = 0;

protected:
    // The material's "_Color" times `color`.
    Color Tinted(Color color) const;
    // The material's main texture when it has one, else `fallback`.
    const Sprite& TextureOr(const Sprite& fallback) const;
    // The additive glow of the Shine shader; alpha 0 when there is none.
    Color32 ShineColor() const;

private:
    friend class RenderSystem;

    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;  // material_ is this renderer's private copy
    uint64_t creationIndex_ = 0;
    int drawListIndex_ = -1;  // place in the render system's list while registered
};

}  // namespace stage
