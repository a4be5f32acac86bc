/*
 * Subscribes to a button's clicks in Start, counts them and rewrites the label after each, and
 * unsubscribes in OnDestroy because the callback captures this.
 */
#include "platform/ui/ClickCounter.h"

#include "platform/core/FieldVisitor.h"

namespace stage {

void ClickCounter::Fields(FieldVisitor& fields) {
    fields("button", button_);
    fields("label", label_);
    fields("prefix", prefix_);
}

void ClickCounter::Start() {
    if (Button* button = button_.Get()) {
        subscription_ = button->onClick().Subscribe([this] {
            ++count_;
            Show();
        });
    }
    Show();
}

void ClickCounter::OnDestroy() {
    // Zero stands for no subscription, as when Start found no button.
    if (Button* button = button_.Get(); button != nullptr && subscription_ != 0) {
        button->onClick().Unsubscribe(subscription_);
    }
}

void ClickCounter::Show() {
    if (Text* label = label_.Get()) {
        label->SetText(prefix_ + std::to_string(count_));
    }
}

}  // namespace stage
