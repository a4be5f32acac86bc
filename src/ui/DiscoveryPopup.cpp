/*
 * Builds the whole grid once, in Awake: the container first gets the height for the full list,
 * then each discovery gets an entry made, placed by index and set up. Fields has already made sure
 * that the container exists.
 */
#include "ui/DiscoveryPopup.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "ui/DiscoveryMenuItem.h"

void DiscoveryPopup::Fields(stage::FieldVisitor& f) {
    f("allDiscoveries", allDiscoveries);
    f("discoveryMenuItemTemplate", discoveryMenuItemTemplate);
    f("itemContainer", itemContainer);
    grid.Fields(f);
    if (!itemContainer) {
        throw stage::LoadError("the discoveries popup needs its \"itemContainer\"");
    }
}

void DiscoveryPopup::Awake() {
    itemContainer->SetSizeDelta(
        {itemContainer->sizeDelta().x, grid.HeightFor(static_cast<int>(allDiscoveries.size()))});
    int index = 0;
    for (const std::shared_ptr<Discovery>& discovery : allDiscoveries) {
        stage::Object* made = discoveryMenuItemTemplate.Instantiate(&itemContainer->transform());
        auto* item = made != nullptr ? made->GetComponent<DiscoveryMenuItem>() : nullptr;
        // A null discovery or a template without a DiscoveryMenuItem ends the filling here;
        // entries made earlier stay, later ones are not tried.
        if (item == nullptr || !discovery) {
            stage::Log::Error("DiscoveryPopup: an entry could not be made");
            return;
        }
        if (auto* cell = made->GetComponent<stage::RectTransform>()) {
            grid.Place(*cell, index);
        }
        item->Setup(*discovery);
        ++index;
    }
}
