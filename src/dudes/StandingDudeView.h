#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/DudeType.h"

// A still, waiting dude figure (the extra-dude pick-up shows one).
class StandingDudeView : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    void Setup(const std::shared_ptr<DudeType>& type, int sortingOrder);

    stage::Ref<stage::SpriteRenderer> dudeSpriteRenderer;  // authored
};
