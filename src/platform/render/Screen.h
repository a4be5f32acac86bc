#pragma once

namespace stage {

// The picture the game draws into, in pixels: the window's drawable area (high-DPI pixels, not
// points) or the screenshot's size. The render system keeps it equal to the backend's output;
// cameras and canvases read it. Portrait 540 x 960 until a backend says otherwise, so headless
// runs convert positions as a phone would.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixels per inch of the display (96 where the platform does not say).
    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace stage
