/*
 * Reads the input state afresh on each call, from mouse button 0 where touch is not supported and
 * otherwise from the touch at index 0. Only a press is tested against the UI; a release or a
 * position is reported wherever it occurs.
 */
#include "framework/MorInput.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Morva {

using stage::Input;
using stage::TouchPhase;

bool MorInput::IsOnUI(int fingerId) {
    return stage::EventSystem::current() != nullptr && stage::EventSystem::IsOnUI(fingerId);
}

bool MorInput::IsFingerDown() {
    if (!Input::touchSupported()) {
        return Input::GetMouseButtonDown(0) && !IsOnUI(stage::EventSystem::MousePointerId);
    }
    // The count is tested first, so GetTouch(0) is not reached without a touch.
    if (IsOnUI(0) || Input::touchCount() == 0) {
        return false;
    }
    return Input::GetTouch(0).phase == TouchPhase::Began;
}

bool MorInput::IsFingerUp() {
    if (!Input::touchSupported()) {
        return Input::GetMouseButtonUp(0);
    }
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
}

stage::Vector2 MorInput::FingerScreenPos() {
    if (!Input::touchSupported()) {
        return Input::mousePosition();
    }
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : stage::Vector2::zero();
}

}  // namespace Morva
