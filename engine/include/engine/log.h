#pragma once
// printf-style debug lines; no levels. They go to standard error and to "log.txt" in the data
// folder once that is known.
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogFile(const std::string& path);
// Capture for tests: every line also goes to fn (null to stop).
void setLogObserver(void (*fn)(const std::string& line));

}  // namespace engine
