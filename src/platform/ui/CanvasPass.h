#pragma once

namespace stage {

class ScreenPainter;

// The canvases' part of each frame: every shown canvas, bottom first, draws its elements in
// hierarchy order (a parent under its children, earlier siblings under later ones) above the
// world, clipped by the RectMask2Ds they lie in; and every shown canvas's layout is brought up
// to date, also in headless runs that draw nothing, so that Transforms read screen positions.
class CanvasPass {
public:
    // Adds the screen pass and the layout hook once; RegisterUiComponents calls it.
    static void Install();

    static void Draw(ScreenPainter& painter);
    static void UpdateLayouts();
};

}  // namespace stage
