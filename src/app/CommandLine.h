/*
 * Holds the parsed options with their defaults, and the result type that carries either a full set
 * of options or an error.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    bool allLevels = false;
    bool failRoute = false;
    bool dumpSave = false;
    bool checkLevels = false;
    // Empty when not given, which keeps that case apart from level 0.
    std::optional<int> level;
    // Empty when not given, since 0 is a valid seed.
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string testbed;
    std::string screenshot;
    int steps = 0;
    int width = 540;
    int height = 960;
    std::string record;
    std::string replay;
    std::string adsScript;
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // one line, when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
