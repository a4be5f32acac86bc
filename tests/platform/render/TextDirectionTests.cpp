/*
 * Checks that the first letter of a text decides its reading direction, and that anchors and
 * alignments swap left and right for a text read from the right.
 */
#include "platform/render/TextDirection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextDirectionTest, ArabicAndHebrewTextsLineUpFromTheRight) {
    using stage::TextAlignment;
    using stage::TextAnchor;
    // Digits and spaces are passed over, so the Arabic letter after "12" decides.
    EXPECT_TRUE(stage::ReadsRightToLeft("12 موافق"));
    EXPECT_FALSE(stage::ReadsRightToLeft("ok موافق"));
    // Without any letter a text counts as read from the left.
    EXPECT_FALSE(stage::ReadsRightToLeft("12"));
    EXPECT_TRUE(stage::ReadsRightToLeft("(3) שלום"));
    EXPECT_FALSE(stage::ReadsRightToLeft("٣ ok"));  // an Arabic digit is no letter

    struct Case {
        TextAnchor anchor;
        TextAnchor arabic;
    };
    // Only the side is mirrored: the row (upper, middle, lower) stays, and a centred anchor comes
    // back unchanged.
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
