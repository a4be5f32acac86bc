#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace stage {

// Shows on a text how often a button was clicked ("Clicks: 3"): the UI testbed's proof that
// presses reach buttons and texts redraw.
class ClickCounter final : public Component {
public:
    int count() const { return count_; }

    void Fields(FieldVisitor& fields) override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show();

    Ref<Button> button_;
    Ref<Text> label_;
    std::string prefix_ = "Clicks: ";

    // Run-time state.
    int count_ = 0;
    int subscription_ = 0;
};

}  // namespace stage
