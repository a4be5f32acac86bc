/*
 * Works out cell positions from the container's top centre, and the height that holds them.
 */
#include "ui/UiGrid.h"

#include <algorithm>

void UiGrid::Fields(stage::FieldVisitor& f) {
    f("columns", columns);
    f("cellSize", cellSize);
    f("spacing", spacing);
    // Place and HeightFor divide by this, so zero or less becomes 1.
    columns = std::max(columns, 1);
}

void UiGrid::Place(stage::RectTransform& cell, int index) const {
    const int row = index / columns;
    const int column = index % columns;
    const float centre = static_cast<float>(columns - 1) * 0.5f;
    cell.SetAnchorMin({0.5f, 1.0f});
    cell.SetAnchorMax({0.5f, 1.0f});
    cell.SetPivot({0.5f, 0.5f});
    cell.SetSizeDelta(cellSize);
    // With the defaults, cell 0 sits at (-320, -190) and cell 4, in row 1 and column 1, at (0,
    // -530).
    cell.SetAnchoredPosition(
        {(static_cast<float>(column) - centre) * (cellSize.x + spacing.x),
         -(spacing.y + cellSize.y * 0.5f + static_cast<float>(row) * (cellSize.y + spacing.y))});
}

float UiGrid::HeightFor(int count) const {
    // Rounds up: 4 cells in 3 columns give (4 + 2) / 3 = 2 rows. No cells give 0 rows and a height
    // of one spacing.
    const int rows = (count + columns - 1) / columns;
    return static_cast<float>(rows) * (cellSize.y + spacing.y) + spacing.y;
}
