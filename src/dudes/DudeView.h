#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/DudeType.h"

// How a dude looks: waiting on a deck or sliding on the rope, in the colours of its dude type.
class DudeView : public stage::Component {
public:
    enum class DudeMode { Waiting = 0, Sliding = 1 };

    void Fields(stage::FieldVisitor& f) override;

    // Takes the look of `type` (none keeps the template's look) and draws over dudes with lower
    // orders. The type's effect, if any, is made here and shown only while sliding.
    void Setup(std::shared_ptr<DudeType> type, int sortingOrder);
    void SetModeWait();
    void SetModeSlide();
    // Draws the body `offset` off the dude's place: a rider leaning out from a rock face, a waiting
    // dude in its place in its deck's crowd. Changing mode puts the body back on the place.
    void SetBodyOffset(stage::Vector2 offset);
    stage::Vector2 BodyOffset() const { return bodyOffset; }

    DudeMode Mode() const { return mode; }

    stage::Ref<stage::SpriteRenderer> dudeSpriteRender;  // authored: draws the dude

    // Run-time state
    std::shared_ptr<DudeType> dudeType;  // set by Setup
    stage::Ref<stage::Object> effect;    // instance of the type's effect template, may be absent
    // Where the dude stood when its deck's crowd last placed it; none since its mode changed.
    std::optional<stage::Vector2> crowdPlacedAt;
    // The global transform version when the crowd last found the dude there.
    uint64_t crowdCheckedAt = 0;

private:
    DudeMode mode = DudeMode::Waiting;
    stage::Vector2 bodyOffset;  // where the body is drawn off the dude's place
};
