#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The in-level HUD: the level numbers, the progress bar with its checkpoint markers, and the
// pause and restart buttons that the level controller binds.
class GameUIController final : public stage::Component {
public:
    static constexpr float BarAnimationDuration = 0.25f;

    // Once per scene: the level's order, that order plus 1, and every checkpoint of the level.
    void Setup(int currentLevelNo, int nextLevelNo, int totalCheckPointNumber);
    void UpdateBar(int nArrivedCheckpoints);
    stage::Sequence AnimateBar(int nArrivedCheckPoint);
    void Hide();
    void Show();
    bool IsShown() const;
    // The lowest screen height (pixels from the bottom) of the bar's buttons, discs and progress
    // bar; the screen's top when none is there.
    float TopBarBottom() const;

    void Fields(stage::FieldVisitor& fields) override;

    stage::Ref<stage::Button> pauseButton;
    stage::Ref<stage::Button> restartButton;
    stage::Ref<stage::Text> currentLevelText;
    stage::Ref<stage::Text> nextLevelText;
    stage::Ref<stage::Image> progressionBar;            // filled along its width
    std::vector<stage::Ref<stage::Image>> checkPoints;  // intermediate markers along the bar
    stage::Ref<stage::Image> endCheckPoint;
    stage::Color checkPointReachedColor = stage::Color::white();
    stage::Color checkPointNotReachedColor = stage::Color::white();

    // Run-time state.
    int betweenCheckPointNumber = 0;
    stage::SequenceHandle animateBar;

private:
    void SetCanvasShown(bool shown);
};
