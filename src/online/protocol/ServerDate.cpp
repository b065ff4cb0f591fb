// Formatting and strict reading of the server's date texts.
#include "online/protocol/ServerDate.h"

#include <cstdio>

namespace protocol {
namespace {

// Reads count digits at text[at...]; -1 when one is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    // The caller must have checked that the text reaches at + count. Four digits at most are read
    // here, so the value can't overflow, and -1 can't be mistaken for a result.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string FormatServerDate(ServerTime time) {
    // Splits the time into whole days and the seconds left over. 90061 seconds are day 1 and 3661
    // seconds, giving "1970-01-02 01:01:01".
    const auto                        day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss       clock(time - day);
    char                              text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<ServerTime> ParseServerDate(std::string_view text) {
    // The length is tested first, which makes every fixed position read below valid.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // Month and day are only checked for -1 here, before they are cast to unsigned. The year limit
    // also catches a year that isn't all digits, and second 60 is refused.
    if (year < 1970 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    // Refuses month 0 or 13 and days the month lacks: 2023-02-29 fails, 2024-02-29 passes.
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

}  // namespace protocol
