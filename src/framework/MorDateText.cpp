/*
 * Writes dates and times as fixed English text and reads that text back strictly. Each parser cuts
 * the text into fields, turns them into numbers, builds a date and then formats the result again,
 * accepting the input only if both texts are identical. The writers therefore define the accepted
 * format, and a change to one of them also changes what its parser takes, including text stored
 * earlier.
 */
#include "framework/MorDateText.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace Morva {
namespace {

using namespace std::chrono;

// Indexed by weekday::c_encoding(), where Sunday is 0, so the order matters.
constexpr std::array<std::string_view, 7> WeekdayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> MonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The whole text must be one number: "12a", an empty text and a value too big for int give
// nullopt. A leading minus is accepted, so callers have to deal with negative values.
std::optional<int> NumberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Values below 1 are refused before the casts to unsigned. ok() then refuses days the month lacks,
// such as 31 April, or 29 February outside a leap year.
std::optional<year_month_day> DateOf(std::optional<int> yearNumber, std::optional<int> monthNumber,
                                     std::optional<int> dayNumber) {
    if (!yearNumber || !monthNumber || !dayNumber || *monthNumber < 1 || *dayNumber < 1) {
        return std::nullopt;
    }
    const year_month_day date{year{*yearNumber}, month{static_cast<unsigned>(*monthNumber)},
                              day{static_cast<unsigned>(*dayNumber)}};
    return date.ok() ? std::optional<year_month_day>(date) : std::nullopt;
}

}  // namespace

std::string MorDateText::LongDate(local_days date) {
    const year_month_day ymd{date};
    char text[64];
    // data() can serve as a C string here because the views cover whole string literals, which end
    // in a null.
    std::snprintf(text, sizeof text, "%s, %02u %s %04d",
                  WeekdayNames[weekday{date}.c_encoding()].data(), unsigned{ymd.day()},
                  MonthNames[unsigned{ymd.month()} - 1].data(), int{ymd.year()});
    return text;
}

std::optional<local_days> MorDateText::ParseLongDate(std::string_view text) {
    // "<weekday>, <dd> <month> <yyyy>"; the weekday is checked by writing the date back.
    const std::size_t comma = text.find(", ");
    // If the comma is missing, npos + 2 wraps round to 1, so the searches stay well defined and
    // one check afterwards covers all three positions. In "Tuesday, 11 June 2024" they are 7, 11
    // and 16.
    const std::size_t firstSpace = text.find(' ', comma + 2);
    const std::size_t secondSpace = text.find(' ', firstSpace + 1);
    if (comma == std::string_view::npos || firstSpace == std::string_view::npos ||
        secondSpace == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view monthName = text.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Stays empty for an unknown month name, which makes DateOf() refuse the date.
    std::optional<int> monthNumber;
    for (std::size_t i = 0; i < MonthNames.size(); ++i) {
        if (MonthNames[i] == monthName) {
            monthNumber = static_cast<int>(i) + 1;
        }
    }
    const auto date = DateOf(NumberOf(text.substr(secondSpace + 1)), monthNumber,
                             NumberOf(text.substr(comma + 2, firstSpace - comma - 2)));
    // Besides a wrong weekday, this refuses a day without its leading zero, such as "1 June" for
    // "01 June".
    if (!date || LongDate(local_days{*date}) != text) {
        return std::nullopt;
    }
    return local_days{*date};
}

std::string MorDateText::GeneralDateTime(MorDateTime moment) {
    // Rounding down, not towards zero, keeps the time of day between 00:00:00 and 23:59:59 even
    // for moments before 1970.
    const local_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss time{floor<seconds>(moment - date)};
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", unsigned{ymd.month()},
                  unsigned{ymd.day()}, int{ymd.year()}, static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<MorDateTime> MorDateText::ParseGeneralDateTime(std::string_view text) {
    // "MM/dd/yyyy HH:mm:ss", every field at a fixed place.
    if (text.size() != 19) {
        return std::nullopt;
    }
    // The length check above keeps these offsets inside the text; substr throws when its start
    // lies past the end.
    const auto date = DateOf(NumberOf(text.substr(6, 4)), NumberOf(text.substr(0, 2)),
                             NumberOf(text.substr(3, 2)));
    const auto hour = NumberOf(text.substr(11, 2));
    const auto minute = NumberOf(text.substr(14, 2));
    const auto second = NumberOf(text.substr(17, 2));
    if (!date || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const MorDateTime moment =
        local_days{*date} + hours{*hour} + minutes{*minute} + seconds{*second};
    // Catches what the field checks let through: wrong separators, and negative fields such as an
    // hour of "-5", which would land on the day before.
    if (GeneralDateTime(moment) != text) {
        return std::nullopt;
    }
    return moment;
}

}  // namespace Morva
