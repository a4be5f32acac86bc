/*
 * Looks up UI components through an object: its own rectangle transform, or the buttons beneath
 * it, which are disabled but stay attached.
 */
#include "framework/EntityExtentions.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Morva {

stage::RectTransform* GetRectTransform(const stage::Object& go) {
    return go.GetComponent<stage::RectTransform>();
}

void MorDisableChildButtons(const stage::Object& go) {
    for (stage::Button* button : go.GetComponentsInChildren<stage::Button>()) {
        button->SetEnabled(false);
    }
}

}  // namespace Morva
