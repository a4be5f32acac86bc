/*
 * Sends each message to standard error unless silenced, to the log file if one is open, and to the
 * listeners. Info, Warning and Error all pass through Write, and the methods share the one
 * LogState that State holds.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace stage {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    // Counts up without reuse, so an id already removed does not hit a later listener.
    int nextListenerId = 1;
    std::ofstream file;
    bool quiet = false;
};

// Created at the first call, so other statics can log while they are being set up.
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
    // Reached only by a value outside the enum.
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // A line quoting hostile input (a 10 MB key) is cut, so the log stays readable and small.
    std::string cut;
    // A message of 2500 characters keeps its first 2000 and ends in "... (500 more characters)".
    if (message.size() > MaxLineLength) {
        cut = std::string(message.substr(0, MaxLineLength)) + "... (" +
              std::to_string(message.size() - MaxLineLength) + " more characters)";
        // From here `message` points into `cut`, which is why `cut` is declared outside this
        // block.
        message = cut;
    }
    if (!state.quiet) {
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
    }
    if (state.file.is_open()) {
        state.file << "[" << LevelName(level) << "] " << message << '\n';
        // Flushed line by line, so the lines before a crash are in the file.
        state.file.flush();
    }
    // A listener may remove itself while being called: walk a copy.
    const auto listeners = state.listeners;
    // A listener added during this loop gets its first line with the next message.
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
    // The last run's log stays beside the new one: what it said (a save kept aside) outlives a
    // restart.
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::filesystem::rename(path, path + ".previous", error);
    }
    state.file.open(path, std::ios::out | std::ios::trunc);
    if (!state.file.is_open()) {
        // The file is not open here, so this warning reaches only the other outputs.
        Warning("Could not open the log file " + path);
    }
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

}  // namespace stage
