/*
 * Closes an advert with one mouse tap spread over two calls: the first presses at the button's
 * centre, the next releases. The caller must run an engine frame between them, and pressed_
 * carries the tap across.
 */
#include "app/AdvertCloser.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/MorFakeAds.h"

namespace {

// The button a player would press now, or null while the advert still runs.
const stage::Button* ButtonToPress() {
    if (const auto* inter = stage::FindObjectOfType<MorFakeInter>()) {
        return inter->closeButton.Get();
    }
    if (const auto* rewarded = stage::FindObjectOfType<MorFakeRewarded>()) {
        return rewarded->giveRewardButton.Get();
    }
    return nullptr;
}

bool AdvertOnScreen() {
    return stage::FindObjectOfType<MorFakeInter>() != nullptr ||
           stage::FindObjectOfType<MorFakeRewarded>() != nullptr;
}

}  // namespace

bool AdvertCloser::FeedFrame() {
    // Comes before the look for an advert, because the press may already have closed it and the
    // mouse button must still go up.
    if (pressed_) {
        stage::Input::FeedMouseButton(0, false);  // a tap: down one frame, up the next
        pressed_ = false;
        return true;
    }
    if (!AdvertOnScreen()) {
        return false;
    }
    const stage::Button* button = ButtonToPress();
    if (button == nullptr || !button->object().activeInHierarchy()) {
        // Feeds nothing but still claims the frame, so the level gets no input under the advert.
        return true;
    }
    const auto* rect = button->GetComponent<stage::RectTransform>();
    if (rect == nullptr) {
        return true;
    }
    stage::Input::FeedMousePosition(rect->screenRect().center());
    stage::Input::FeedMouseButton(0, true);
    pressed_ = true;
    return true;
}
