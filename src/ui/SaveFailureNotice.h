#pragma once

#include <string>

#include "framework/StageSingleton.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The banner at the top of the screen that tells the player their progress could not be saved,
// and why (the disk is full, the folder is read-only). It stays above every screen and popup, over
// scene loads, for a few seconds after a failed save.
class SaveFailureNotice : public Morva::StageSingleton<SaveFailureNotice> {
public:
    static inline const Morva::StageSingletonAttribute Attribute{
        Morva::StageSingletonAttribute::Type::LoadedFromResources, false, "SaveFailureNotice"};

    // Above the loading cover, below the advert screens and the log viewer (20).
    static constexpr int SortingOrder = 4;
    static constexpr float ShownSeconds = 6.0f;

    void Fields(stage::FieldVisitor& f) override;

    // Shows the notice with `why`; a notice already up takes the new reason.
    static void Show(const std::string& why);
    // From now on, every failed save shows the notice.
    static void ShowOnEachFailedSave();

    stage::Ref<stage::Text> reasonText;  // the system's reason, below the localized title

protected:
    void OnAwake() override;
};
