#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace stage {

// A one-line text entry. A press on it gives it the focus (the event system's selection); while
// focused it takes the text typed each frame and the backspace key, and Return, a press elsewhere
// or losing the selection ends the edit. Its text shows in textComponent; the placeholder shows
// while the text is empty.
class InputField final : public Component {
public:
    const std::string& text() const { return text_; }
    // Line breaks are dropped and the text is cut at characterLimit; onValueChanged runs when
    // the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Characters (not bytes); 0 for no limit.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: onEndEdit runs with the text.
    void DeactivateInputField();

    void Fields(FieldVisitor& fields) override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Sanitized(std::string text) const;
    bool Assign(std::string text);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;

    // Run-time state.
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
    bool focused_ = false;
};

}  // namespace stage
