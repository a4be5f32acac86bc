#include "platform/sdl/BidiRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::DirectionalRun;
using Runs = std::vector<DirectionalRun>;

DirectionalRun L(std::string_view text) {
    return {text, false};
}
DirectionalRun R(std::string_view text) {
    return {text, true};
}

TEST(BidiRunsTest, LinesAreCutIntoRunsInScreenOrder) {
    struct Case {
        const char* line;
        Runs visual;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"Hello, world", {L("Hello, world")}},
        {"موافق", {R("موافق")}},
        // A Latin name and the Arabic question mark after it.
        {"هل تستمتع بـ Skyrope؟", {R("؟"), L("Skyrope"), R("هل تستمتع بـ ")}},
        // A number reads from the left. After Arabic letters it is an Arabic number, which takes
        // in no sign; after Hebrew ones it keeps its sign and its operators.
        {"المرحلة #12", {L("12"), R("المرحلة #")}},
        {"שלב #12", {L("#12"), R("שלב ")}},
        {"שלב 1+2", {L("1+2"), R("שלב ")}},
        {"3/15 مرحلة", {R(" مرحلة"), L("3/15")}},
        {"مرحلة ٣", {L("٣"), R("مرحلة ")}},
        // A number after a Latin word goes with it.
        {"العب Skyrope 2", {L("Skyrope 2"), R("العب ")}},
        // Punctuation at the end of an Arabic line stays at its end, on the left.
        {"نحن نهتم بخصوصيتك.", {R("نحن نهتم بخصوصيتك.")}},
        // A line that starts in Latin reads from the left around the Arabic in it.
        {"Play العب now", {L("Play "), R("العب"), L(" now")}},
        {"Level المرحلة 5", {L("Level "), L("5"), R("المرحلة ")}},
        // Hebrew reads from the right as Arabic does, numbers and Latin names in it from the left.
        {"שלום", {R("שלום")}},
        {"גרסה 2.5 של Skyrope", {L("Skyrope"), R(" של "), L("2.5"), R("גרסה ")}},
        {"Arabic العربية and Hebrew עברית",
         {L("Arabic "), R("العربية"), L(" and Hebrew "), R("עברית")}},
        // Brackets around a Latin name go with the line.
        {"مرحبا (Skyrope)", {R(")"), L("Skyrope"), R("مرحبا (")}},
        // Broken UTF-8 is kept, byte for byte.
        {"موافق\xD8", {R("موافق\xD8")}},
        {"\xD8\xD8 ok", {L("\xD8\xD8 ok")}},
    };
    for (const Case& c : cases) {
        const Runs runs = stage::VisualRuns(c.line);
        EXPECT_EQ(runs, c.visual) << c.line;
        size_t bytes = 0;
        for (const DirectionalRun& run : runs) {
            bytes += run.text.size();
        }
        EXPECT_EQ(bytes, std::string_view(c.line).size()) << c.line;
    }
}

}  // namespace
