#pragma once

#include "platform/core/Component.h"

// Opens the support page (the build setting SupportLink) when the Button on its object is
// pressed.
class SupportButton : public stage::Component {
public:
    void Awake() override;
};
