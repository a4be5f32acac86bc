/*
 * Dresses a dude's sprite from its type and changes sprite, effect and body offset together when
 * the dude goes between waiting and sliding. Setup comes first, as both mode calls take their
 * sprite from the type it stores and switch the effect it made. Setup itself neither picks a
 * sprite nor hides the effect, so a mode call has to follow it.
 */
#include "dudes/DudeView.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

void DudeView::Fields(stage::FieldVisitor& f) {
    f("dudeSpriteRender", dudeSpriteRender);
}

void DudeView::Setup(std::shared_ptr<DudeType> type, int sortingOrder) {
    dudeType = std::move(type);
    if (dudeSpriteRender) {
        dudeSpriteRender->SetSortingLayerName("Dude");
        dudeSpriteRender->sortingOrder = sortingOrder;
        if (dudeType) {
            dudeSpriteRender->color = dudeType->dudeColor;
        }
    }
    if (dudeType && dudeType->effectTemplate.IsSet()) {
        if (stage::Object* made = dudeType->effectTemplate.Instantiate(&transform())) {
            made->transform().SetLocalPosition(stage::Vector3::zero());
            effect = made;
        }
    }
}

void DudeView::SetModeWait() {
    if (dudeType && dudeSpriteRender) {
        dudeSpriteRender->sprite = dudeType->dudeWaitingModeSprite;
    }
    mode = DudeMode::Waiting;
    if (effect) {
        effect->SetActive(false);
    }
    SetBodyOffset(stage::Vector2::zero());
    // Forgotten along with the offset: a place kept here would claim the body still stands where
    // the crowd drew it.
    crowdPlacedAt.reset();
}

void DudeView::SetBodyOffset(stage::Vector2 offset) {
    bodyOffset = offset;
    // A body that flew off at death is no longer drawn from here.
    const stage::SpriteRenderer* sprite = dudeSpriteRender.Get();
    // The offset is local to this object, so it is applied only while the sprite is its direct
    // child; bodyOffset is stored either way.
    if (sprite == nullptr || sprite->transform().parent() != &transform()) {
        return;
    }
    // Most dudes keep their offset from frame to frame; an unchanged transform stays untouched.
    stage::Transform& body = sprite->transform();
    if (body.localPosition() != stage::Vector3(offset)) {
        body.SetLocalPosition(stage::Vector3(offset));
    }
}

void DudeView::SetModeSlide() {
    if (dudeType && dudeSpriteRender) {
        dudeSpriteRender->sprite = dudeType->dudeSlidingSprite;
    }
    mode = DudeMode::Sliding;
    if (effect) {
        effect->SetActive(true);
    }
    SetBodyOffset(stage::Vector2::zero());
    crowdPlacedAt.reset();
}
