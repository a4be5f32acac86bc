#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/TextMesh.h"

namespace stage {

// Counts and logs what enters the trigger colliders of its object, and shows the count of entries
// on a text in the world ("Splashes: 3"): the physics testbed's proof that notifications arrive
// once per entry.
class TriggerCounter : public Component {
public:
    int entries() const { return entries_; }
    int exits() const { return exits_; }

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Show();

    std::string label_ = "trigger";  // how the log names this trigger
    Ref<TextMesh> display_;          // may be absent
    std::string prefix_;             // put before the count on the display

    int entries_ = 0;  // run-time state
    int exits_ = 0;
};

}  // namespace stage
