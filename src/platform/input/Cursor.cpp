/*
 * Keeps the wanted visibility of the mouse cursor and passes it to a backend's function when one
 * is installed.
 */
#include "platform/input/Cursor.h"

#include <utility>

namespace stage {
namespace {

bool cursorVisible = true;
std::function<void(bool)>& Shower() {
    static std::function<void(bool)> shower;
    return shower;
}

}  // namespace

bool Cursor::visible() {
    return cursorVisible;
}

void Cursor::SetVisible(bool visible) {
    cursorVisible = visible;
    if (Shower()) {
        Shower()(visible);
    }
}

// The new function is not called here; it first runs at the next SetVisible.
void Cursor::SetShower(std::function<void(bool)> shower) {
    Shower() = std::move(shower);
}

}  // namespace stage
