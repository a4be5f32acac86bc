/*
 * Keeps running totals of trigger entries and exits, logging each one. The display carries entries
 * only, so an exit does not refresh it.
 */
#include "platform/testbed/TriggerCounter.h"

#include "platform/core/FieldVisitor.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace stage {

void TriggerCounter::Fields(FieldVisitor& f) {
    f("label", label_);
    f("display", display_);
    f("prefix", prefix_);
}

void TriggerCounter::Start() {
    // Puts the starting count of 0 on the display before anything has entered.
    Show();
}

void TriggerCounter::OnTriggerEnter2D(Collider2D& other) {
    ++entries_;
    Log::Info("'" + other.object().name() + "' entered the " + label_ + " (" +
              std::to_string(entries_) + " so far)");
    Show();
}

void TriggerCounter::OnTriggerExit2D(Collider2D& other) {
    ++exits_;
    Log::Info("'" + other.object().name() + "' left the " + label_);
}

void TriggerCounter::Show() {
    // The display is optional; without one, counting and logging go on as usual.
    if (TextMesh* display = display_.Get()) {
        display->text = prefix_ + std::to_string(entries_);
    }
}

}  // namespace stage
