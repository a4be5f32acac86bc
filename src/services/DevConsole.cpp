/*
 * Copies the game's log into an on-screen text: a listener registered in Awake hands each message
 * to Append, which rewrites the text and trims it from the top.
 */
#include "services/DevConsole.h"

#include <string>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

void DevConsole::Fields(stage::FieldVisitor& fields) {
    fields("text", text);
    fields("makeClickable", makeClickable);
    fields("scrollRaycaster", scrollRaycaster);
}

void DevConsole::Awake() {
    stage::DontDestroyOnLoad(object());
    if (stage::Canvas* canvas = GetComponent<stage::Canvas>()) {
        canvas->SetSortingOrder(SortingOrder);
    }
    if (makeClickable) {
        makeClickable->onClick().Subscribe([this] {
            if (scrollRaycaster) {
                scrollRaycaster->SetEnabled(!scrollRaycaster->enabled());
            }
        });
    }
    listenerId = stage::Log::AddListener(
        [this](stage::LogLevel, std::string_view message) { Append(message); });
}

void DevConsole::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    stage::Log::RemoveListener(listenerId);
}

// A long session would otherwise grow the text, and the cost of drawing it, without end.
void DevConsole::Append(std::string_view message) {
    if (!text) {
        return;
    }
    std::string shown = text->text();
    shown.append(message).push_back('\n');
    ++lines;
    // Every append counts as one line. The 401st brings the count above MaxLines, so the text is
    // cut through its first newline and the count returns to 400.
    while (lines > MaxLines) {
        shown.erase(0, shown.find('\n') + 1);
        --lines;
    }
    text->SetText(std::move(shown));
}
