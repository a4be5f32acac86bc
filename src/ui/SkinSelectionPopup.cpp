/*
 * Builds one item for each unlocked skin on creation, then keeps the items in step with the
 * current choice. A press stores the new skin id and refreshes all the items, because the skin
 * taken off changes its look as well as the one put on.
 */
#include "ui/SkinSelectionPopup.h"

#include <memory>

#include "framework/MorDataManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "progression/DudeSkinManager.h"

void SkinSelectionPopup::Fields(stage::FieldVisitor& f) {
    f("skinItemContainer", skinItemContainer);
    f("skinItemTemplate", skinItemTemplate);
    grid.Fields(f);
    if (!skinItemContainer) {
        throw stage::LoadError("the skin selection popup needs its \"skinItemContainer\"");
    }
}

void SkinSelectionPopup::Awake() {
    const std::vector<std::shared_ptr<DudeSkin>> skins = DudeSkinManager::GetUnlockedSkins();
    // Keeps the width and sets the height for the full count. With the grid's defaults, 7 skins
    // need 3 rows: 3 * (300 + 40) + 40 = 1060.
    skinItemContainer->SetSizeDelta(
        {skinItemContainer->sizeDelta().x, grid.HeightFor(static_cast<int>(skins.size()))});
    stage::Ref<SkinSelectionPopup> self(this);
    for (const std::shared_ptr<DudeSkin>& skin : skins) {
        stage::Object* made = skinItemTemplate.Instantiate(&skinItemContainer->transform());
        auto* item = made != nullptr ? made->GetComponent<SkinSelectionItem>() : nullptr;
        // Each skin uses the same template, so the first failure ends the filling.
        if (item == nullptr) {
            stage::Log::Error("SkinSelectionPopup: the item template has no SkinSelectionItem");
            return;
        }
        if (auto* cell = made->GetComponent<stage::RectTransform>()) {
            // The list's size is the index of the item about to be added, so placing must come
            // before the emplace_back below.
            grid.Place(*cell, static_cast<int>(items.size()));
        }
        item->Setup(skin);
        item->UpdateView();
        items.emplace_back(item);
        const std::string skinId = skin->skinId;
        item->button->onClick().Subscribe([self, skinId] {
            // The choice and the save need only the copied id, so they work even if the popup has
            // gone; just the refresh depends on it.
            DudeSkinManager::SetCurrentSkinId(skinId);
            Morva::MorDataManager::Save();
            if (self) {
                self->UpdateViews();
            }
        });
    }
}

void SkinSelectionPopup::UpdateViews() {
    for (const stage::Ref<SkinSelectionItem>& item : items) {
        if (item) {
            item->UpdateView();
        }
    }
}
