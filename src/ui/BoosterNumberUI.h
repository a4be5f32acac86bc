#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BoosterType;

// The owned count of each booster kind, beside its icon; a count is redrawn only when it changes.
class BoosterNumberUI : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    // The icon of that kind, where cards fly to; null for any other value.
    stage::RectTransform* GetBoosterIconTransform(const std::shared_ptr<BoosterType>& boosterType);

    // Authored
    stage::Ref<stage::Text> numberOfShieldText;
    stage::Ref<stage::Text> numberOfDoubleDudeText;
    stage::Ref<stage::Text> numberOfSpeedText;
    stage::Ref<stage::RectTransform> shieldIconTransform;
    stage::Ref<stage::RectTransform> doubleDudeIconTransform;
    stage::Ref<stage::RectTransform> speedIconTransform;

    // Run-time state: the counts last shown
    std::int32_t nShield = 0;
    std::int32_t nDoubleDude = 0;
    std::int32_t nSpeed = 0;

private:
    static void Show(stage::Text* text, std::int32_t& shown, std::int32_t now, bool always);
    void Refresh(bool always);
};
