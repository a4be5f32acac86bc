/*
 * Turns the argument list into a CommandLine by way of one option table, which also supplies the
 * help text, so a new entry in the table is parsed and documented at once. ParseCommandLine looks
 * each argument up by name, takes the following argument as its value where the entry names one,
 * and lets the entry's `apply` check and store it. Rules that concern several options together are
 * tested after the loop, when the order in which they were given no longer matters. The first
 * failure ends parsing and yields one error line instead of options.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>

namespace {

// One row of the table. `apply` writes straight into the CommandLine being built; a flag gets an
// empty string and ignores it.
struct Option {
    const char* name;
    const char* argument;  // null for a flag
    const char* help;
    std::function<bool(CommandLine&, const std::string&)> apply;  // false: malformed argument
};

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" parses as 12 but leaves `end` short of the text's end and is refused. Empty text fails
// through `error`. Both limits are inclusive, and `out` keeps its old value on failure.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "640x480x2" fails because "480x2" is
// not wholly a number. Width may already be stored when height fails, which does no harm since the
// caller then drops all options.
bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width, 16, 8192) &&
           ParseNumber(text.substr(x + 1), height, 16, 8192);
}

// The dash test catches a forgotten value: in `--data-dir --headless` the next option would
// otherwise be taken as the directory. It also means that a file name starting with '-' has to be
// written as "./-name".
bool NonEmpty(const std::string& text) {
    return !text.empty() && text.front() != '-';
}

// Built on the first call and kept, so the pointers ParseCommandLine takes into it stay valid. The
// flag entries return the result of their assignment, which is true and so reports success.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--level", "N", "go straight into level N, past the start-up screens",
         [](CommandLine& c, const std::string& a) {
             // Parsed into a plain int first because the field is an optional; level 0 is a valid
             // choice.
             int level = 0;
             if (!ParseNumber(a, level, 0, std::numeric_limits<int>::max())) {
                 return false;
             }
             c.level = level;
             return true;
         }},
        {"--data-dir", "DIR", "keep the save file, prefs and logs in DIR",
         [](CommandLine& c, const std::string& a) {
             c.dataDir = a;
             return NonEmpty(a);
         }},
        {"--headless", nullptr, "run without a window",
         [](CommandLine& c, const std::string&) { return c.headless = true; }},
        {"--autoplay", nullptr, "play levels with their solutions (with --level N or --all)",
         [](CommandLine& c, const std::string&) { return c.autoplay = true; }},
        {"--all", nullptr, "with --autoplay: every level of the level list",
         [](CommandLine& c, const std::string&) { return c.allLevels = true; }},
        {"--check-levels", nullptr, "play and check every level of the level list",
         [](CommandLine& c, const std::string&) { return c.checkLevels = true; }},
        {"--fail-route", nullptr,
         "with --autoplay: play each level's failing route instead; it must be lost",
         [](CommandLine& c, const std::string&) { return c.failRoute = true; }},
        {"--screenshot", "FILE", "render one frame to a PNG, no display needed",
         [](CommandLine& c, const std::string& a) {
             c.screenshot = a;
             return NonEmpty(a);
         }},
        {"--steps", "K", "with --screenshot: run K fixed steps first (of play, with --autoplay)",
         [](CommandLine& c, const std::string& a) { return ParseNumber(a, c.steps, 0, 1000000); }},
        {"--size", "WxH", "with --screenshot: the picture's size (default 540x960)",
         [](CommandLine& c, const std::string& a) { return ParseSize(a, c.width, c.height); }},
        {"--dump-save", nullptr, "print the save store's JSON",
         [](CommandLine& c, const std::string&) { return c.dumpSave = true; }},
        {"--testbed", "NAME", "open a small scene that shows one mechanism",
         [](CommandLine& c, const std::string& a) {
             c.testbed = a;
             return NonEmpty(a);
         }},
        {"--record", "FILE", "record the input of a session",
         [](CommandLine& c, const std::string& a) {
             c.record = a;
             return NonEmpty(a);
         }},
        {"--replay", "FILE", "replay a recorded session exactly",
         [](CommandLine& c, const std::string& a) {
             c.replay = a;
             return NonEmpty(a);
         }},
        {"--ads-script", "FILE", "play adverts from a JSON script instead of the advert screens",
         [](CommandLine& c, const std::string& a) {
             c.adsScript = a;
             return NonEmpty(a);
         }},
        {"--seed", "S", "seed the global random generator",
         [](CommandLine& c, const std::string& a) {
             unsigned seed = 0;
             if (!ParseNumber(a, seed, 0u, std::numeric_limits<unsigned>::max())) {
                 return false;
             }
             c.seed = seed;
             return true;
         }},
        {"--version", nullptr, "print the version",
         [](CommandLine& c, const std::string&) { return c.version = true; }},
        {"--help", nullptr, "print this help",
         [](CommandLine& c, const std::string&) { return c.help = true; }},
    };
    return options;
}

}  // namespace

std::string UsageText() {
    std::string text = "usage: skyrope [options]\n\n";
    for (const Option& option : Options()) {
        std::string left = std::string("  ") + option.name;
        if (option.argument != nullptr) {
            left += std::string(" ") + option.argument;
        }
        // Pads the left column to 24 characters, or to two spaces past a longer entry: "  --level
        // N" has 11 characters and grows to 24, while one of 23 would grow to 25 and push its help
        // text out by one.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + option.help + "\n";
    }
    return text;
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Option* match = nullptr;
        for (const Option& option : Options()) {
            // Names match only in full, so "--level=3" is unknown. An option given twice is
            // applied twice, and the later value stays.
            if (argument == option.name) {
                match = &option;
            }
        }
        if (match == nullptr) {
            return {std::nullopt, "unknown option '" + argument + "'"};
        }
        std::string value;
        if (match->argument != nullptr) {
            if (i + 1 >= arguments.size()) {
                return {std::nullopt, std::string(match->name) + " needs " + match->argument};
            }
            // Moves the loop's index too, so that the value is not read as an option in the next
            // round.
            value = arguments[++i];
        }
        if (!match->apply(options, value)) {
            return {std::nullopt, std::string("bad value '") + value + "' for " + match->name};
        }
    }
    // `!options.level` asks whether a level was given, not whether it is zero, so `--autoplay
    // --level 0` passes.
    if (options.autoplay && !options.allLevels && !options.level) {
        return {std::nullopt, "--autoplay needs --level N or --all"};
    }
    if (options.failRoute && !options.autoplay) {
        return {std::nullopt, "--fail-route needs --autoplay"};
    }
    if (!options.record.empty() && !options.replay.empty()) {
        return {std::nullopt, "--record and --replay cannot be used together"};
    }
    if (options.autoplay && !options.replay.empty()) {
        return {std::nullopt, "--autoplay and --replay cannot be used together"};
    }
    // A replay feeds input only; the level changes autoplay makes between levels are not input.
    if (options.autoplay && options.allLevels && !options.record.empty()) {
        return {std::nullopt, "--record with --autoplay needs --level N, not --all"};
    }
    return {options, ""};
}
