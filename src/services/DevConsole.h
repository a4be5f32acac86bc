#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Text.h"

// The developers' log viewer: every log line of the game, above every screen, for as long as the
// game runs. Its button switches the scroll area between catching presses (to scroll the log)
// and letting them through to the game below.
class DevConsole final : public stage::Component {
public:
    static constexpr int SortingOrder = 20;  // above the game's screens
    static constexpr size_t MaxLines = 400;  // the oldest lines go first

    void Fields(stage::FieldVisitor& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // Authored.
    stage::Ref<stage::Text> text;
    stage::Ref<stage::Button> makeClickable;
    stage::Ref<stage::GraphicRaycaster> scrollRaycaster;

private:
    void Append(std::string_view message);

    // Run-time state.
    int listenerId = 0;
    size_t lines = 0;
};
