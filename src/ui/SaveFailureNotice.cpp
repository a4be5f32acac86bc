/*
 * Turns failed saves into one banner that removes itself. The SaveFailed subscription passes each
 * reason to Show, which reuses the banner if it is up and otherwise brings up a new one.
 */
#include "ui/SaveFailureNotice.h"

#include "framework/MorDataManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

void SaveFailureNotice::Fields(stage::FieldVisitor& f) {
    f("reasonText", reasonText);
}

void SaveFailureNotice::Show(const std::string& why) {
    // Asked before Instance(), which may create the notice; afterwards a new one could not be told
    // from an old one.
    const bool shown = InstanceExists();
    SaveFailureNotice* notice = Instance();
    if (notice == nullptr) {
        return;
    }
    if (notice->reasonText) {
        notice->reasonText->SetText("(" + why + ")");
    }
    // Only a new notice gets the timer: a second failure after 4 seconds changes the text, and the
    // banner still goes at 6.
    if (!shown) {
        stage::Destroy(notice->object(), ShownSeconds);
    }
}

void SaveFailureNotice::ShowOnEachFailedSave() {
    // A function-local static is initialised once, so repeated calls do not add more
    // subscriptions.
    static const int subscription =
        Morva::MorDataManager::SaveFailed().Subscribe([](const std::string& why) { Show(why); });
    (void)subscription;
}

void SaveFailureNotice::OnAwake() {
    if (auto* canvas = GetComponent<stage::Canvas>()) {
        canvas->SetSortingOrder(SortingOrder);
    }
}
