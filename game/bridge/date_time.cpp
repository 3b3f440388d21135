/*
 * Builds the text in a fixed pattern from the C library's local-time fields, taking names from the
 * tables here, so the program's locale plays no part.
 */
#include "bridge/date_time.h"

#include <array>
#include <cstdio>

#include "engine/log.h"

namespace bridge {

namespace {

constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string dateTimeText(std::time_t calendarTime) {
    std::tm local{};
    if (localtime_r(&calendarTime, &local) == nullptr) {
        // Only a time beyond the calendar's range gets here; the text must still be made.
        engine::log("Date-time: cannot convert %lld to local time",
                    static_cast<long long>(calendarTime));
        // The cleared fields still make a text: "Sun, 0 Jan 1900 0:0:0".
        local = std::tm{};
    }
    const char* weekday = local.tm_wday >= 0 && local.tm_wday < 7 ? kWeekdays[local.tm_wday] : "";
    const char* month = local.tm_mon >= 0 && local.tm_mon < 12 ? kMonths[local.tm_mon] : "";
    char text[96];
    // tm_year counts from 1900, so 125 gives 2025; widening before the addition keeps a year near
    // the int limit from overflowing.
    std::snprintf(text, sizeof text, "%s, %d %s %lld %d:%d:%d", weekday, local.tm_mday, month,
                  static_cast<long long>(local.tm_year) + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}

}  // namespace bridge
