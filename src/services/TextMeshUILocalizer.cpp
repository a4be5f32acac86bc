/*
 * Fills the neighbouring TextMesh with its translation once, in Start, and raises OnTextLocalized;
 * without a mesh the event is not raised.
 */
#include "services/TextMeshUILocalizer.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/TextMesh.h"
#include "services/Localizer.h"

void TextMeshUILocalizer::Fields(stage::FieldVisitor& f) {
    f("textId", textId);
    f("parameters", parameters);
}

void TextMeshUILocalizer::Start() {
    auto* textMesh = GetComponent<stage::TextMesh>();
    if (textMesh == nullptr) {
        stage::Log::Warning("TextMeshUILocalizer on '" + object().name() +
                            "' has no TextMesh beside it");
        return;
    }
    textMesh->text = Localizer::GetText(textId, parameters);
    if (const std::optional<stage::Font> font = Localizer::ScriptFont()) {
        textMesh->font = *font;
    }
    // Raised last, so that listeners measure the mesh with both its new text and its new font.
    OnTextLocalized.Invoke(textMesh->text);
}
