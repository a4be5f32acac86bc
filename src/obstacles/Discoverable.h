#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "progression/Discovery.h"

// A hidden thing in a level: the first time anything enters its trigger area it joins the
// player's discoveries, a new-discovery effect rises from it and the save is written.
class Discoverable : public stage::Component {
public:
    void Fields(stage::FieldVisitor& f) override;
    void OnTriggerEnter2D(stage::Collider2D& other) override;

    // Authored.
    std::shared_ptr<Discovery> discovery;  // what this object is
    stage::Template discoveredTemplate;    // the effect made when it is found
};
