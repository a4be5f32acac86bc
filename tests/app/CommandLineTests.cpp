/*
 * Checks the command line parser and the usage text without starting the game. A table of argument
 * lists is parsed and each result compared with the expected error, then one good line is read
 * back value by value. The usage text is searched for a list of options.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsOptionsAndRefusesBadOnes) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;  // empty when the line is good
    };
    // Messages are compared whole, so a change of wording or quoting in the parser has to be made
    // here too. The last rows pin down a combination: --record goes with --autoplay for a single
    // level but not for --all.
    const Case cases[] = {
        {{}, ""},
        {{"--data-dir", "/tmp/x", "--seed", "7", "--headless"}, ""},
        {{"--screenshot", "a.png", "--steps", "30", "--size", "270x480", "--testbed", "rope"}, ""},
        {{"--autoplay", "--all"}, ""},
        {{"--check-levels"}, ""},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--seed"}, "--seed needs S"},
        {{"--seed", "-3"}, "bad value '-3' for --seed"},
        {{"--seed", "12abc"}, "bad value '12abc' for --seed"},
        {{"--level", "two"}, "bad value 'two' for --level"},
        {{"--size", "540"}, "bad value '540' for --size"},
        {{"--autoplay"}, "--autoplay needs --level N or --all"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--autoplay", "--level", "1", "--replay", "b"},
         "--autoplay and --replay cannot be used together"},
        {{"--autoplay", "--all", "--record", "a"},
         "--record with --autoplay needs --level N, not --all"},
        {{"--autoplay", "--level", "3", "--record", "a"}, ""},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.error, c.error);
        // Options are present exactly when the error is empty, so a result never carries both or
        // neither.
        EXPECT_EQ(result.options.has_value(), std::string(c.error).empty());
    }
    // The table shows only that a line is accepted; this shows where the values land, with 270x480
    // split into width 270 and height 480.
    const CommandLine options = *ParseCommandLine({"--size", "270x480", "--seed", "7"}).options;
    EXPECT_EQ(options.width, 270);
    EXPECT_EQ(options.height, 480);
    EXPECT_EQ(options.seed, 7u);
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = UsageText();
    // Each entry is searched for together with its placeholder, so renaming N or DIR in the usage
    // text fails here. An added option is covered only once it is entered in this list.
    for (const char* option :
         {"--level N", "--data-dir DIR", "--headless", "--autoplay", "--screenshot FILE",
          "--dump-save", "--testbed NAME", "--record FILE", "--replay FILE", "--seed S",
          "--version", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
