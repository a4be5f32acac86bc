/*
 * Turns the process arguments into options and ends in a parse error, the usage text, the version
 * or a run of the app, whose result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/core/Application.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "skyrope: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const CommandLine& options = *parsed.options;
    // Tested before the version, so help wins when both are set.
    if (options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("skyrope %s\n", std::string(stage::Application::Version()).c_str());
        return 0;
    }
    return RunApp(options, argv[0]);
}
