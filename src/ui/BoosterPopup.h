#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"
#include "platform/core/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BoosterType;

// The booster offer before an attempt, beside a Morva::MorPopup: the player takes boosters from
// stock, buys missing ones for coins, or, short of coins, gets one for this attempt by watching a
// rewarded video. Nothing stored changes here: the level applies the choice once the popup has
// closed through one of `closeButtons`. On the booster tutorial levels a pointing hand leads the
// player to one booster and then to play.
class BoosterPopup final : public stage::Component {
public:
    // One booster kind's entry.
    struct BoosterButton {
        void Fields(stage::FieldVisitor& f);
        // On, from stock, bought or given by a video.
        bool Activated() const { return selected || selectedByRewarded; }

        // Authored
        stage::Ref<stage::Button> button;
        stage::Ref<stage::Text> priceText;
        stage::Ref<stage::Text> amountLeftText;
        stage::Ref<stage::Image> buttonBackground;
        stage::Ref<stage::RectTransform> tutorialHandPosition;

        // Run-time state
        std::shared_ptr<BoosterType> boosterType;
        std::string eventName;            // for analytics: "speed", "double" or "shield"
        std::int32_t price = 0;           // coins
        std::int32_t amount = 0;          // owned when the popup opened
        std::int32_t currentAmount = 0;   // owned after the choices made here
        bool selected = false;            // from stock or bought
        bool selectedByRewarded = false;  // for this attempt, by a watched video; final
    };

    static constexpr float HandPressDuration = 0.5f;
    static constexpr float HandHoldDuration = 0.25f;
    static constexpr float HandReleaseDuration = 0.3f;
    static constexpr float HandPressedScale = 0.9f;

    void Fields(stage::FieldVisitor& f) override;
    void Awake() override;

    // The guided tutorial for entry `idx` of boosterButtons (0 speed, 1 shield, 2 double dude).
    void ShowTutorial(int idx);
    void DisableCloseButtons();
    void EnableCloseButtons();
    void UpdateButtonStates();
    void OnBoosterButtonClicked(BoosterButton& boosterButton);

    // The entries in the order speed, shield, double dude.
    const std::vector<BoosterButton*>& BoosterButtons() const { return boosterButtons; }
    std::int32_t TotalPrice() const { return totalPrice; }
    bool TutorialMode() const { return tutorialMode; }

    // Authored
    std::vector<stage::Ref<stage::Button>> closeButtons;  // start the attempt; the level wires them
    stage::Ref<stage::Text> coinText;                     // balance less the choice's price
    BoosterButton speedBoosterButton;
    BoosterButton doubleDudeBoosterButton;
    BoosterButton shieldBoosterButton;
    stage::Color boosterButtonColor = stage::Color::white();
    stage::Color boosterButtonSelectedColor = stage::Color::white();
    stage::Ref<stage::Image> tutorialFingerImage;
    stage::Sprite fingerUpSprite;
    stage::Sprite fingerDownSprite;
    stage::Ref<stage::RectTransform> playButtonFingerPos;
    stage::Template noMoneyPopupTemplate;  // with a RewardedBooster and a MorPopup

private:
    void OpenNoMoneyPopup(BoosterButton& boosterButton);
    void SetCloseButtonsInteractable(bool interactable);
    stage::Sequence HandAnimation();

    // Run-time state
    std::vector<BoosterButton*> boosterButtons;
    std::int32_t totalPrice = 0;
    bool tutorialMode = false;
};

template <>
struct stage::FieldCodec<BoosterPopup::BoosterButton> {
    static void Read(const nlohmann::json& v, BoosterPopup::BoosterButton& out,
                     LoadContext& context);
};
