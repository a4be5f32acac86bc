#pragma once

#include <cstdint>

namespace stage {

// Everything the layout of UI elements reads from outside an element: every element's rectangle,
// which components exist and which objects are on, and who is whose child. A layout pass that
// brought a canvas up to date leaves nothing to do there while this stamp stays the same.
struct LayoutStamp {
    uint64_t rects = ~0ull;  // never laid out
    uint64_t search = 0;
    uint64_t hierarchy = 0;

    static LayoutStamp Now();
    bool operator==(const LayoutStamp&) const = default;
};

}  // namespace stage
