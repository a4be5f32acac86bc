#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace stage {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    std::ofstream file;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (!state.quiet) {
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
    }
    if (state.file.is_open()) {
        state.file << "[" << LevelName(level) << "] " << message << '\n';
        state.file.flush();
    }
    // A listener may remove itself while being called: walk a copy.
    const auto listeners = state.listeners;
    for (const auto& [id, listener] : listeners) {
        listener(level, message);
    }
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::OpenFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) {
        state.file.close();
    }
    if (path.empty()) {
        return;
    }
    state.file.open(path, std::ios::out | std::ios::trunc);
    if (!state.file.is_open()) {
        Warning("Could not open the log file " + path);
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

}  // namespace stage
