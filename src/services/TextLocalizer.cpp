/*
 * Looks up a translation once, in Start, and writes it to the neighbouring Text, so changing
 * textId or the parameters afterwards does not alter what is shown.
 */
#include "services/TextLocalizer.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "services/Localizer.h"

void TextLocalizer::Fields(stage::FieldVisitor& f) {
    f("textId", textId);
    f("parameters", parameters);
}

void TextLocalizer::Start() {
    auto* text = GetComponent<stage::Text>();
    if (text == nullptr) {
        stage::Log::Warning("TextLocalizer on '" + object().name() + "' has no Text beside it");
        return;
    }
    text->SetText(Localizer::GetText(textId, parameters));
    // Without a script font the text keeps the font it was authored with.
    if (const std::optional<stage::Font> font = Localizer::ScriptFont()) {
        text->SetFont(*font);
    }
}
