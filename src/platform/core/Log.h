#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace stage {

enum class LogLevel { Info, Warning, Error };

// The engine's log: every line goes to standard error, to the log file in the data folder once
// one is opened, and to the listeners (the developer console subscribes).
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Longer lines are cut there, saying how much was left out.
    static constexpr size_t MaxLineLength = 2000;

    // Appends every later line to `path`, a new file; the one there before is kept as
    // `<path>.previous`. An empty path closes the file.
    static void OpenFile(const std::string& path);
    // Silences standard error (tests that provoke errors on purpose); file and listeners still get
    // every line.
    static void SetQuiet(bool quiet);

    static const char* LevelName(LogLevel level);
};

}  // namespace stage
