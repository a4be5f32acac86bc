#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/SpriteRenderer.h"

class DudeType;

// The white flash over a dude that the extra-dude booster has just made.
class ExtraDudeEffect : public stage::Component {
public:
    static constexpr float FlashDuration = 1.0f;

    void Fields(stage::FieldVisitor& f) override;

    // Flashes in the shape of `dudeType`'s waiting look, drawn at `order`, then goes.
    void PlayEffect(const std::shared_ptr<DudeType>& dudeType, int order);

    stage::Ref<stage::SpriteRenderer> dudeSpriteRenderer;  // authored

private:
    stage::Sequence Flash();
};
