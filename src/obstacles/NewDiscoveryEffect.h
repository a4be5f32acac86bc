#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

// The picture and word that rise, wobble and fade over a discovery just found. It plays once from
// its first frame and then stays invisible; removing it is the template's business.
class NewDiscoveryEffect : public stage::Component {
public:
    static constexpr float Duration = 3.0f;  // seconds
    static constexpr float Rise = 3.0f;      // world units

    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    // Authored.
    stage::Ref<stage::SpriteRenderer> spriteRenderer;
    stage::Ref<stage::TextMesh> effectText;
};
