#pragma once

#include "platform/core/FieldVisitor.h"
#include "platform/core/math/Vector2.h"
#include "platform/ui/RectTransform.h"

// A grid of equal cells in a top-anchored container, in canvas units (the UI toolkit has no
// layout groups): rows fill from the top, each centred across the container.
struct UiGrid {
    int columns = 3;
    stage::Vector2 cellSize{280.0f, 300.0f};
    stage::Vector2 spacing{40.0f, 40.0f};

    // Reads "columns", "cellSize" and "spacing"; at least one column.
    void Fields(stage::FieldVisitor& f);
    // Puts cell number `index` in its place.
    void Place(stage::RectTransform& cell, int index) const;
    // The container's height for `count` cells, with spacing above and below.
    float HeightFor(int count) const;
};
