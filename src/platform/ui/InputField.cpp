/*
 * Edits one line of UTF-8 text while its object holds the event system's selection. Update turns
 * the frame's key and text events into a candidate string, and SetText passes it to Assign, which
 * sanitizes it, stores it and refreshes the text and placeholder graphics. ActivateInputField and
 * DeactivateInputField keep focused_ and the selection in step, and the end of an edit is
 * announced after the last text change.
 */
#include "platform/ui/InputField.h"

#include <variant>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace stage {
namespace {

// UTF-8 marks the second and later bytes of a character with the top bits 10, so the bytes that
// fail this test are the ones that start a character.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CharacterCount(const std::string& text) {
    int count = 0;
    for (char c : text) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}

// Cuts after `limit` characters, never inside one.
void CutToCharacters(std::string& text, int limit) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The count rises only on starting bytes. With limit 2, "abc" is compared at counts 0, 1
        // and 2, and the match at 'c' resizes the text to "ab".
        if (!IsContinuationByte(text[i]) && count++ == limit) {
            text.resize(i);
            return;
        }
    }
}

void RemoveLastCharacter(std::string& text) {
    // Trailing bytes go first, then the byte that starts the character: "a" followed by a two-byte
    // letter loses both bytes of that letter and keeps "a".
    while (!text.empty() && IsContinuationByte(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

// One line: line breaks, tabs and other control characters have no place in it.
std::string WithoutControlCharacters(std::string text) {
    // Bytes of multi-byte characters are 0x80 or above, so testing byte by byte cannot damage one.
    std::erase_if(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    if (Assign(std::move(text))) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::SetTextWithoutNotify(std::string text) {
    Assign(std::move(text));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Sends the current text through the new limit; onValueChanged runs if that shortens it.
    SetText(text_);
}

void InputField::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        DeactivateInputField();
    }
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::ActivateInputField() {
    if (focused_ || !interactable_ || !isActiveAndEnabled()) {
        return;
    }
    // Set before the selection changes, so that a call back into this method from there returns at
    // the guard.
    focused_ = true;
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedGameObject(&object());
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared first, so that a nested call while the selection changes returns early and onEndEdit
    // runs once per edit. The selection is dropped only if it is still this object; one that has
    // already moved elsewhere is left alone.
    focused_ = false;
    if (EventSystem* events = EventSystem::current();
        events != nullptr && events->currentSelectedGameObject() == &object()) {
        events->SetSelectedGameObject(nullptr);
    }
    onEndEdit_.Invoke(text_);
}

void InputField::Fields(FieldVisitor& fields) {
    fields("text", text_);
    fields("characterLimit", characterLimit_);
    fields("interactable", interactable_);
    fields("textComponent", textComponent_);
    fields("placeholder", placeholder_);
    // The limit has to be valid before Sanitized reads it. No event runs for loaded text.
    characterLimit_ = characterLimit_ < 0 ? 0 : characterLimit_;
    text_ = Sanitized(std::move(text_));
}

void InputField::Start() {
    // Fields stores the text without touching the graphics, so they are brought into line here.
    Show();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

// Typing is read in the order it was fed, so that a backspace between two letters removes the
// first one; Return ends the edit after what came before it.
void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (!interactable_) {
        DeactivateInputField();
        return;
    }
    // Edits gather in a copy, so that onValueChanged runs at most once for a frame's typing.
    std::string edited = text_;
    bool ended = false;
    for (const InputEvent& event : Input::frameEvents()) {
        if (const auto* typed = std::get_if<TextEvent>(&event)) {
            edited += WithoutControlCharacters(typed->text);
        } else if (const auto* key = std::get_if<KeyEvent>(&event); key != nullptr && key->down) {
            if (key->key == KeyCode::Backspace) {
                // Letters past the limit must not absorb the backspace. With limit 3 and "abc",
                // typing "d" and then backspace gives "abcd", cut to "abc", then "ab"; without the
                // cut the text would stay "abc".
                if (characterLimit_ > 0) {
                    CutToCharacters(edited, characterLimit_);
                }
                RemoveLastCharacter(edited);
            } else if (key->key == KeyCode::Return) {
                ended = true;
                break;
            }
        }
    }
    // Stored before the edit ends, so that onEndEdit receives the text typed in this same frame.
    SetText(std::move(edited));
    if (ended) {
        DeactivateInputField();
    }
}

std::string InputField::Sanitized(std::string text) const {
    text = WithoutControlCharacters(std::move(text));
    if (characterLimit_ > 0 && CharacterCount(text) > characterLimit_) {
        CutToCharacters(text, characterLimit_);
    }
    return text;
}

bool InputField::Assign(std::string text) {
    text = Sanitized(std::move(text));
    // Compared after sanitizing, so that a letter typed beyond the limit counts as no change. The
    // graphics are refreshed even then, since SetTextComponent and others may have changed them.
    if (text == text_) {
        Show();
        return false;
    }
    text_ = std::move(text);
    Show();
    return true;
}

void InputField::Show() {
    if (Text* shown = textComponent_.Get()) {
        shown->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) {
        placeholder->SetEnabled(text_.empty());
    }
}

}  // namespace stage
