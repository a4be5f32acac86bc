#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "ui/SkinSelectionItem.h"
#include "ui/UiGrid.h"

// The skins the player has unlocked, beside a Morva::MorPopup; pressing one puts it on the dudes
// from the next attempt on. It fills itself when created.
class SkinSelectionPopup : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void UpdateViews();

    // Authored.
    stage::Ref<stage::RectTransform> skinItemContainer;  // top-anchored
    stage::Template skinItemTemplate;                    // one item (a SkinSelectionItem)
    UiGrid grid;

    // Run-time state.
    std::vector<stage::Ref<SkinSelectionItem>> items;
};
