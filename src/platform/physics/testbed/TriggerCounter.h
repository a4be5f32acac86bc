#pragma once

#include <string>

#include "platform/core/Component.h"

namespace stage {

// Counts and logs what enters the trigger colliders of its object: the physics testbed's proof
// that notifications arrive once per entry.
class TriggerCounter : public Component {
public:
    int entries() const { return entries_; }
    int exits() const { return exits_; }

    void Fields(FieldVisitor& f) override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    std::string label_ = "trigger";  // how the log names this trigger

    int entries_ = 0;  // run-time state
    int exits_ = 0;
};

}  // namespace stage
