#pragma once
// The date-time text of a saved match, e.g. "Sun, 5 Jan 2025 9:7:3": local time, English day and
// month names, numbers without leading zeros.
#include <ctime>
#include <string>

namespace bridge {

[[nodiscard]] std::string dateTimeText(std::time_t calendarTime);

}  // namespace bridge
