#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {

// HTTP workers log too: each line is written whole, under one lock, to every destination.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
FILE*& logFile() {
    static FILE* f = nullptr;
    return f;
}
void (*&logObserver())(const std::string&) {
    static void (*fn)(const std::string&) = nullptr;
    return fn;
}

std::string format(const char* fmt, va_list args) {
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    if (length <= 0) return {};
    std::string out(static_cast<size_t>(length), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = format(fmt, args);
    va_end(args);

    void (*observer)(const std::string&) = nullptr;
    {
        const std::lock_guard lock(logMutex());
        std::fprintf(stderr, "%s\n", line.c_str());
        if (FILE* f = logFile()) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fflush(f);  // the lines just before a crash are the ones worth reading
        }
        observer = logObserver();
    }
    // Called outside the lock: observers take locks of their own (and may log), and holding
    // ours around theirs would deadlock against a thread that sets the observer.
    if (observer) observer(line);
}

void setLogFile(const std::string& path) {
    const std::lock_guard lock(logMutex());
    if (logFile()) std::fclose(logFile());
    logFile() = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !logFile())
        std::fprintf(stderr, "log file %s cannot be opened\n", path.c_str());
}

void setLogObserver(void (*fn)(const std::string& line)) {
    const std::lock_guard lock(logMutex());
    logObserver() = fn;
}

}  // namespace engine
