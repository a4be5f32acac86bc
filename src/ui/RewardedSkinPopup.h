#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/DudeSkin.h"

// The secret character offer after every third won level, beside a Morva::MorPopup: a locked
// skin as a silhouette under a question mark, unlocked and put on for a watched rewarded video.
// The popup's close buttons decline it.
class RewardedSkinPopup : public stage::Component {
public:
    static constexpr float RevealDuration = 0.5f;  // seconds
    static constexpr float CloseDelay = 0.5f;

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;
    void Setup(std::shared_ptr<DudeSkin> skin);
    void OnRewardedButtonClicked();

    // Authored.
    stage::Ref<stage::Button> rewardedButton;
    stage::Ref<stage::Image> characterPreviewImage;
    stage::Ref<stage::Image> questionMarkImage;

    // Run-time state.
    std::shared_ptr<DudeSkin> dudeSkin;  // the skin offered

private:
    void Unlock();
    stage::Sequence ActivateAndClose();
};
