#pragma once

#include <functional>

namespace stage {

// The system's mouse cursor. The window's backend shows or hides it; without one (headless,
// tests) only the flag changes.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);
    // The backend's way of showing or hiding it; an empty function removes it.
    static void SetShower(std::function<void(bool visible)> shower);
};

}  // namespace stage
