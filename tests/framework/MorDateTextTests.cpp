/*
 * Checks that the two date formats of MorDateText survive a round trip and that parsing is strict.
 * Each format is written from a known moment, compared with a literal, and read back; near misses
 * of the same formats must then be refused.
 */
#include "framework/MorDateText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono;
using Morva::MorDateText;

TEST(MorDateText, LongDatesReadBackTheDayTheyWrite) {
    struct Case {
        local_days day;
        const char* text;
    };
    // Each weekday is the true one for its date, and the single-digit day shows the leading zero.
    const Case cases[] = {
        {local_days{2024y / February / 29}, "Thursday, 29 February 2024"},
        {local_days{1999y / December / 31}, "Friday, 31 December 1999"},
        {local_days{2031y / January / 1}, "Wednesday, 01 January 2031"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MorDateText::LongDate(c.day), c.text);
        EXPECT_EQ(MorDateText::ParseLongDate(c.text), c.day) << c.text;
    }
}

TEST(MorDateText, GeneralDateTimesReadBackToTheSecond) {
    // The text has no place for the 999 ms, so reading it back can only give the moment floored to
    // whole seconds.
    const Morva::MorDateTime moment = local_days{2024y / June / 1} + 9h + 5min + 7s + 999ms;
    EXPECT_EQ(MorDateText::GeneralDateTime(moment), "06/01/2024 09:05:07");
    EXPECT_EQ(MorDateText::ParseGeneralDateTime("06/01/2024 09:05:07"), floor<seconds>(moment));
    EXPECT_EQ(MorDateText::ParseGeneralDateTime("12/31/2024 23:59:59"),
              local_days{2024y / December / 31} + 23h + 59min + 59s);
}

TEST(MorDateText, RefusesTextsItDidNotWrite) {
    // In turn: empty, wrong weekday, a day February lacks, short month name, trailing space,
    // doubled space, missing zero, another format.
    for (const char* text :
         {"", "Friday, 29 February 2024", "Thursday, 30 February 2024", "Thursday, 29 Feb 2024",
          "Thursday, 29 February 2024 ", "Thursday,  29 February 2024", "Thursday, 9 February 2024",
          "2024-02-29"}) {
        EXPECT_FALSE(MorDateText::ParseLongDate(text)) << text;
    }
    // The month comes first, so 13/01 fails as month 13 and is not retried as a day.
    for (const char* text : {"", "06/01/2024 9:05:07", "13/01/2024 09:05:07", "02/30/2024 09:05:07",
                             "06/01/2024 24:00:00", "06/01/2024 09:60:00", "06/01/2024T09:05:07",
                             "-6/01/2024 09:05:07"}) {
        EXPECT_FALSE(MorDateText::ParseGeneralDateTime(text)) << text;
    }
}

}  // namespace
