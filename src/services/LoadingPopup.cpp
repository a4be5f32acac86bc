/*
 * Shows the loading cover by bringing its singleton into being and hides it by destroying the
 * object.
 */
#include "services/LoadingPopup.h"

#include "platform/ui/Canvas.h"

void LoadingPopup::Show() {
    TouchInstance();
}

void LoadingPopup::Hide() {
    if (InstanceExists()) {
        stage::Destroy(Instance()->object());
    }
}

bool LoadingPopup::Visible() {
    // A cover already being destroyed counts as hidden.
    return InstanceExists() && !Instance()->object().IsDestroying();
}

void LoadingPopup::OnAwake() {
    if (auto* canvas = GetComponent<stage::Canvas>()) {
        canvas->SetSortingOrder(SortingOrder);
    }
}
