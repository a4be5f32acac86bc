#include "platform/render/Screen.h"

namespace stage {
namespace {

struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    // A minimised window reports 0; keep at least one pixel so conversions never divide by zero.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace stage
