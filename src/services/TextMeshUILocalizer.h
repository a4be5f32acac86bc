#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Puts a translated text into the text mesh on its own object when its screen starts, then tells
// the listeners (which may resize or animate around the new text).
class TextMeshUILocalizer : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    std::string textId = "TEST";
    std::vector<std::string> parameters;  // fill the text's "%s" in turn

    stage::Event<const std::string&> OnTextLocalized;
};
