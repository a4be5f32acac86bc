/*
 * Fills in the level's HUD and moves its progress bar. Setup fixes how many checkpoints lie
 * between start and end, and the bar is later measured against that number, so Setup has to run
 * before UpdateBar. UpdateBar starts AnimateBar as a sequence, which glides the fill from where it
 * stands to the new place and then recolours the markers. Showing and hiding go through the canvas
 * on the same object.
 */
#include "level/GameUIController.h"

#include <algorithm>
#include <string>

#include "framework/MorEasing.h"
#include "framework/MorSequences.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using Morva::MorEasing;

void GameUIController::Fields(stage::FieldVisitor& fields) {
    fields("pauseButton", pauseButton);
    fields("restartButton", restartButton);
    fields("currentLevelText", currentLevelText);
    fields("nextLevelText", nextLevelText);
    fields("progressionBar", progressionBar);
    fields("checkPoints", checkPoints);
    fields("endCheckPoint", endCheckPoint);
    fields("checkPointReachedColor", checkPointReachedColor);
    fields("checkPointNotReachedColor", checkPointNotReachedColor);
}

void GameUIController::Setup(int currentLevelNo, int nextLevelNo, int totalCheckPointNumber) {
    // The start and the end are not among checkPoints: a level with 5 checkpoints shows markers 0
    // to 2 and hides the rest.
    betweenCheckPointNumber = totalCheckPointNumber - 2;
    for (size_t i = 0; i < checkPoints.size(); ++i) {
        if (stage::Image* marker = checkPoints[i].Get()) {
            marker->object().SetActive(static_cast<int>(i) < betweenCheckPointNumber);
            marker->SetColor(checkPointNotReachedColor);
        }
    }
    if (endCheckPoint) {
        endCheckPoint->SetColor(checkPointNotReachedColor);
    }
    if (currentLevelText) {
        currentLevelText->SetText(std::to_string(currentLevelNo));
    }
    if (nextLevelText) {
        nextLevelText->SetText(std::to_string(nextLevelNo));
    }
    if (progressionBar) {
        progressionBar->SetFillAmount(0.0f);
    }
}

void GameUIController::UpdateBar(int nArrivedCheckpoints) {
    // Two sequences at once would both write the fill, so the old one is stopped; the new one goes
    // on from the fill it left.
    if (animateBar) {
        StopSequence(animateBar);
    }
    animateBar = StartSequence(AnimateBar(nArrivedCheckpoints));
}

stage::Sequence GameUIController::AnimateBar(int nArrivedCheckPoint) {
    if (!progressionBar) {
        co_return;
    }
    float target = 1.0f;
    // Counts start at 1 and indices at 0; the clamp keeps a count of 0 from wrapping to a huge
    // size_t.
    const size_t markerIndex = static_cast<size_t>(std::max(nArrivedCheckPoint, 1) - 1);
    // With 3 markers in use, a count of 2 takes marker 1: at x 150 on a bar 600 wide the target is
    // 0.25. A count of 4 is past them and keeps the full bar, as does a missing marker.
    if (nArrivedCheckPoint <= betweenCheckPointNumber && markerIndex < checkPoints.size()) {
        const stage::Image* marker = checkPoints[markerIndex].Get();
        const float width = progressionBar->rectTransform().rect().width;
        if (marker != nullptr && width > 0.0f) {
            target = marker->rectTransform().anchoredPosition().x / width;
        }
    }
    const float start = progressionBar->fillAmount();
    const auto ease = MorEasing::GetEasingFunction(MorEasing::Ease::SmoothStart2);
    co_await Morva::MorSequences::PlayAnimationLoop(BarAnimationDuration, [&](float n) {
        // The bar may be destroyed while the sequence waits, so it is tested before each write.
        if (!progressionBar) {
            return false;
        }
        progressionBar->SetFillAmount(MorEasing::Interpolate(start, target, n, ease));
        return true;
    });
    for (size_t i = 0; i < checkPoints.size(); ++i) {
        if (stage::Image* marker = checkPoints[i].Get()) {
            const bool reached = static_cast<int>(i) < nArrivedCheckPoint;
            marker->SetColor(reached ? checkPointReachedColor : checkPointNotReachedColor);
        }
    }
    if (endCheckPoint) {
        const bool reached = nArrivedCheckPoint > betweenCheckPointNumber;
        endCheckPoint->SetColor(reached ? checkPointReachedColor : checkPointNotReachedColor);
    }
    // Clears the handle so that the next UpdateBar does not stop a sequence that has ended.
    animateBar = {};
}

void GameUIController::Hide() {
    SetCanvasShown(false);
}

void GameUIController::Show() {
    SetCanvasShown(true);
}

bool GameUIController::IsShown() const {
    const stage::Canvas* canvas = GetComponent<stage::Canvas>();
    return canvas != nullptr && canvas->enabled();
}

float GameUIController::TopBarBottom() const {
    const stage::Component* parts[] = {pauseButton.Get(), restartButton.Get(), progressionBar.Get(),
                                       currentLevelText.Get(), nextLevelText.Get()};
    // Starts at the top and is lowered by the parts found: on a screen 1920 high, parts at y 1800
    // and 1760 give 1760.
    auto bottom = static_cast<float>(stage::Screen::height());
    for (const stage::Component* part : parts) {
        if (const auto* rect =
                part != nullptr ? part->GetComponent<stage::RectTransform>() : nullptr) {
            bottom = std::min(bottom, rect->screenRect().y);
        }
    }
    return bottom;
}

void GameUIController::SetCanvasShown(bool shown) {
    if (stage::Canvas* canvas = GetComponent<stage::Canvas>()) {
        canvas->SetEnabled(shown);
    }
}
