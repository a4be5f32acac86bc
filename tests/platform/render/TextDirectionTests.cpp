#include "platform/render/TextDirection.h"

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

TEST(TextDirectionTest, LinesAreCutIntoRunsInScreenOrder) {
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
        // A number keeps its sign and its separators, and reads from the left.
        {"المرحلة #12", {L("#12"), R("المرحلة ")}},
        {"3/15 مرحلة", {R(" مرحلة"), L("3/15")}},
        {"مرحلة ٣", {L("٣"), R("مرحلة ")}},
        // A number after a Latin word goes with it.
        {"العب Skyrope 2", {L("Skyrope 2"), R("العب ")}},
        // Punctuation at the end of an Arabic line stays at its end, on the left.
        {"نحن نهتم بخصوصيتك.", {R("نحن نهتم بخصوصيتك.")}},
        // A line that starts in Latin reads from the left around the Arabic in it.
        {"Play العب now", {L("Play "), R("العب"), L(" now")}},
        {"Level المرحلة 5", {L("Level "), L("5"), R("المرحلة ")}},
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

TEST(TextDirectionTest, ArabicTextsLineUpFromTheRight) {
    using stage::TextAlignment;
    using stage::TextAnchor;
    EXPECT_TRUE(stage::ReadsRightToLeft("12 موافق"));
    EXPECT_FALSE(stage::ReadsRightToLeft("ok موافق"));
    EXPECT_FALSE(stage::ReadsRightToLeft("12"));

    struct Case {
        TextAnchor anchor;
        TextAnchor arabic;
    };
    for (const Case& c : std::vector<Case>{{TextAnchor::UpperLeft, TextAnchor::UpperRight},
                                           {TextAnchor::MiddleRight, TextAnchor::MiddleLeft},
                                           {TextAnchor::LowerLeft, TextAnchor::LowerRight},
                                           {TextAnchor::UpperCenter, TextAnchor::UpperCenter}}) {
        EXPECT_EQ(stage::ReadingAnchor(c.anchor, "موافق"), c.arabic);
        EXPECT_EQ(stage::ReadingAnchor(c.anchor, "Accept"), c.anchor);
    }
    EXPECT_EQ(stage::ReadingAlignment(TextAlignment::Left, "موافق"), TextAlignment::Right);
    EXPECT_EQ(stage::ReadingAlignment(TextAlignment::Right, "موافق"), TextAlignment::Left);
    EXPECT_EQ(stage::ReadingAlignment(TextAlignment::Center, "موافق"), TextAlignment::Center);
    EXPECT_EQ(stage::ReadingAlignment(TextAlignment::Left, "Accept"), TextAlignment::Left);
}

}  // namespace
