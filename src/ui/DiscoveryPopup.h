#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "progression/Discovery.h"
#include "ui/UiGrid.h"

// The collection of discoveries, beside a Morva::MorPopup: every discovery in display order,
// found ones in colour, the rest as silhouettes. It fills itself when created.
class DiscoveryPopup : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    // Authored.
    std::vector<std::shared_ptr<Discovery>> allDiscoveries;  // in display order
    stage::Template discoveryMenuItemTemplate;               // one entry (a DiscoveryMenuItem)
    stage::Ref<stage::RectTransform> itemContainer;          // top-anchored
    UiGrid grid;
};
