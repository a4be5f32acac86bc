/*
 * Dresses a waiting figure's sprite renderer: Awake picks its sorting layer and Setup its order,
 * sprite and colour.
 */
#include "dudes/StandingDudeView.h"

#include "platform/core/FieldVisitor.h"

void StandingDudeView::Fields(stage::FieldVisitor& f) {
    f("dudeSpriteRenderer", dudeSpriteRenderer);
}

void StandingDudeView::Awake() {
    if (dudeSpriteRenderer) {
        dudeSpriteRenderer->SetSortingLayerName("Dude");
    }
}

void StandingDudeView::Setup(const std::shared_ptr<DudeType>& type, int sortingOrder) {
    if (!dudeSpriteRenderer) {
        return;
    }
    dudeSpriteRenderer->sortingOrder = sortingOrder;
    // Without a type, the figure keeps its present sprite and colour.
    if (type) {
        dudeSpriteRenderer->sprite = type->dudeWaitingModeSprite;
        dudeSpriteRenderer->color = type->dudeColor;
    }
}
