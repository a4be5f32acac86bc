/*
 * Advances the running game without drawing, then draws a single frame into an offscreen picture
 * and saves it. Preparation checks the path and creates the offscreen target before anything is
 * simulated, so a bad path fails early. The render system is pointed at the offscreen backend just
 * for the drawn frame and is detached again afterwards.
 */
#include "platform/sdl/Screenshot.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SdlOffscreen.h"

namespace stage {

std::string CheckWritablePath(const std::string& path) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem queries from throwing; a query that fails simply
    // reads as false.
    std::error_code ignored;
    const fs::path file(path);
    if (fs::is_directory(file, ignored)) {
        return path + " is a folder";
    }
    // A bare name such as "shot.png" has an empty parent path, which stands for the current
    // folder.
    fs::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (!fs::is_directory(folder, ignored)) {
        return "the folder " + folder.string() + " does not exist";
    }
    if (::access(folder.c_str(), W_OK) != 0 ||
        (fs::exists(file, ignored) && ::access(file.c_str(), W_OK) != 0)) {
        return path + " cannot be written";
    }
    return "";
}

std::unique_ptr<Screenshot> Screenshot::Prepare(const std::string& path, int width, int height,
                                                std::string& error) {
    error = CheckWritablePath(path);
    if (!error.empty()) {
        return nullptr;
    }
    std::unique_ptr<Screenshot> shot(new Screenshot());
    shot->path_ = path;
    shot->offscreen_ = SdlOffscreen::Create(width, height, error);
    if (!shot->offscreen_) {
        return nullptr;
    }
    // Set only once the offscreen picture exists, so a failed call leaves the screen size alone.
    Screen::SetSize(width, height);
    return shot;
}

Screenshot::~Screenshot() {
    // The body runs before the members are destroyed, so the backend is detached while offscreen_
    // is still alive.
    RenderSystem::SetBackend(nullptr);
}

bool Screenshot::Take(int steps, std::string& error) {
    RenderSystem::SetBackend(nullptr);
    const uint64_t start = Time::fixedStepCount();
    // A paused game (time scale 0) never gets its steps; give up rather than spin for ever.
    const long frameLimit = static_cast<long>(steps) * 100 + 100;
    // Steps are counted from start, since some may have run already. For 50 steps the loop ends
    // after 5100 frames at the latest.
    for (long frame = 0; Time::fixedStepCount() - start < static_cast<uint64_t>(steps) &&
                         frame < frameLimit && !Application::IsQuitting();
         ++frame) {
        Engine::RunFrame(Time::fixedDeltaTime());
    }
    RenderSystem::SetBackend(&offscreen_->backend());
    // A frame of zero time draws the state the steps left behind.
    Engine::RunFrame(0.0f);
    RenderSystem::SetBackend(nullptr);

    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!offscreen_->backend().ReadPixels(rgba, width, height)) {
        error = "could not read the picture back";
        return false;
    }
    return SavePng(path_, rgba, width, height, error);
}

}  // namespace stage
