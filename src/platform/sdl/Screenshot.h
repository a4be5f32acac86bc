#pragma once

#include <memory>
#include <string>

namespace stage {

class SdlOffscreen;

// One frame of the running scene saved as a PNG, drawn by SDL's software renderer into memory:
// no display needed. Prepare before the scene loads (the screen takes the picture's size from the
// first Awake on), then Take once the scene is there.
class Screenshot {
public:
    // Null, with the reason in `error`, when `path` cannot be written or SDL fails.
    static std::unique_ptr<Screenshot> Prepare(const std::string& path, int width, int height,
                                               std::string& error);
    ~Screenshot();

    // Runs `steps` fixed steps undrawn, then one frame of no time drawn, and saves it.
    bool Take(int steps, std::string& error);

private:
    Screenshot() = default;

    std::string path_;
    std::unique_ptr<SdlOffscreen> offscreen_;
};

// Why `path` cannot take a new file, or empty when it can.
std::string CheckWritablePath(const std::string& path);

}  // namespace stage
