/*
 * Sets up the text's sorting, then starts one timed loop that moves, squashes and fades the
 * effect. The loop works from the position and colours captured in Start, so each frame is
 * computed afresh from n and no error builds up.
 */
#include "obstacles/NewDiscoveryEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/math/Mathf.h"

using stage::Vector2;
using stage::Vector3;

void NewDiscoveryEffect::Fields(stage::FieldVisitor& f) {
    f("spriteRenderer", spriteRenderer);
    f("effectText", effectText);
}

void NewDiscoveryEffect::Start() {
    if (auto* text = object().GetComponentInChildren<stage::TextMesh>()) {
        text->SetSortingLayerName("Collectable");
        text->sortingOrder = 5;
    }
    const Vector2 start = transform().position().xy();
    const Vector2 end = start + Vector2(0.0f, Rise);
    const stage::Color pictureColor =
        spriteRenderer ? spriteRenderer->color : stage::Color::white();
    const stage::Color textColor = effectText ? effectText->color : stage::Color::white();
    // Start returns long before the loop ends, so the callback holds this reference by value and
    // gives up with false once the effect is gone.
    stage::Ref<NewDiscoveryEffect> self(this);
    StartSequence(Morva::MorSequences::PlayAnimationLoop(Duration, [=](float n) {
        if (!self) {
            return false;
        }
        stage::Transform& own = self->transform();
        // Width and height change by opposite amounts: at n = 0.25 the wobble is 0.75 * 0.15 * 1 =
        // 0.1125, giving a scale of 1.1125 by 0.8875. It swings the other way in the second half
        // and is zero at both ends.
        const float wobble = (1.0f - n) * 0.15f * std::sin(2.0f * stage::Mathf::PI * n);
        own.SetLocalScale({1.0f + wobble, 1.0f - wobble, 1.0f});
        const float m = std::clamp(Morva::MorEasing::SmoothStop2(n), 0.0f, 1.0f);
        own.SetPosition(Vector3(start + (end - start) * m));
        // The fade follows n directly, while the rise above is eased.
        const float fade = std::clamp(n, 0.0f, 1.0f);
        if (self->spriteRenderer) {
            self->spriteRenderer->color = stage::Color::Lerp(
                pictureColor, {pictureColor.r, pictureColor.g, pictureColor.b, 0.0f}, fade);
        }
        if (self->effectText) {
            self->effectText->color =
                stage::Color::Lerp(textColor, {textColor.r, textColor.g, textColor.b, 0.0f}, fade);
        }
        return true;
    }));
}
