#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

// Collects the engine's log lines ("info: ...") while it lives, and keeps standard error quiet.
class LogCapture {
public:
    LogCapture() {
        stage::Log::SetQuiet(true);
        id_ = stage::Log::AddListener([this](stage::LogLevel level, std::string_view message) {
            lines.push_back(std::string(stage::Log::LevelName(level)) + ": " +
                            std::string(message));
        });
    }
    ~LogCapture() {
        stage::Log::RemoveListener(id_);
        stage::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id_ = 0;
};
