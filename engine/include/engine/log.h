#pragma once
// printf-style debug lines; no levels. They go to standard error and to "log.txt" in the data
// folder once that is known.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Lines are appended to the file at path. Past about kLogFileLimit bytes it is renamed to
// "<path>.1" (replacing the older one) and a new file is begun, so the two stay bounded.
inline constexpr std::size_t kLogFileLimit = 1 << 20;
void setLogFile(const std::string& path);
// A long text (a whole document) as a log line shows it: its first maxChars characters, "..."
// when there is more, and its size in bytes.
[[nodiscard]] std::string logExcerpt(std::string_view text, std::size_t maxChars = 1000);
// Capture for tests: every line also goes to fn (null to stop).
void setLogObserver(void (*fn)(const std::string& line));

}  // namespace engine
