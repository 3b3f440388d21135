#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "bridge/date_time.h"

namespace {

// Sets TZ for one test and puts the previous zone back afterwards.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

struct DateCase {
    const char* zone;
    std::time_t utcSeconds;
    const char* text;
};

// The instants are given in UTC, so each text also shows the conversion to the zone's local time.
const DateCase kDates[] = {
    {"IST-5:30", 1736048223, "Sun, 5 Jan 2025 9:7:3"},                      // 03:37:03 UTC
    {"PST8", 1797839999, "Sun, 20 Dec 2026 23:59:59"},                      // already Monday in UTC
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1752487200, "Mon, 14 Jul 2025 12:0:0"},  // summer time
    {"EST5", 1709182800, "Thu, 29 Feb 2024 0:0:0"},  // midnight of a leap day
    {"UTC0", 0, "Thu, 1 Jan 1970 0:0:0"},
};

TEST(BridgeDateTime, LocalTimeWithoutLeadingZeros) {
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(bridge::dateTimeText(c.utcSeconds), c.text);
    }
}

TEST(BridgeDateTime, EveryMonthAndWeekdayHasItsName) {
    const ScopedTimeZone zone("UTC0");
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The 15th of each month of 2025 at noon, and the weekday that day falls on.
    const std::time_t fifteenth[] = {1736942400, 1739620800, 1742040000, 1744718400,
                                     1747310400, 1749988800, 1752580800, 1755259200,
                                     1757937600, 1760529600, 1763208000, 1765800000};
    const char* weekdays[] = {"Wed", "Sat", "Sat", "Tue", "Thu", "Sun",
                              "Tue", "Fri", "Mon", "Wed", "Sat", "Mon"};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(bridge::dateTimeText(fifteenth[m]),
                  std::string(weekdays[m]) + ", 15 " + months[m] + " 2025 12:0:0");
    }
}

}  // namespace
