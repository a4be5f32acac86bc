#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

// Puts a translated text into the UI text on its own object when its screen starts.
class TextLocalizer : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void Start() override;

    std::string textId = "TEST";
    std::vector<std::string> parameters;  // fill the text's "%s" in turn
};
