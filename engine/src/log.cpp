#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "text_utf8.h"

namespace engine {

namespace {

// HTTP workers log too: each line is written whole, under one lock, to every destination.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
struct LogFile {
    FILE* file = nullptr;
    std::string path;
    std::size_t size = 0;
};
LogFile& logFile() {
    static LogFile f;
    return f;
}

// Under the lock. The current file becomes "<path>.1" and writing goes on in a new one.
void rotate(LogFile& f) {
    std::fclose(f.file);
    const std::string older = f.path + ".1";
    std::remove(older.c_str());
    if (std::rename(f.path.c_str(), older.c_str()) != 0)
        std::fprintf(stderr, "log file %s cannot be renamed; begun again\n", f.path.c_str());
    f.file = std::fopen(f.path.c_str(), "w");
    f.size = 0;
    if (!f.file) std::fprintf(stderr, "log file %s cannot be opened\n", f.path.c_str());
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
        LogFile& f = logFile();
        if (f.file && f.size > 0 && f.size + line.size() + 1 > kLogFileLimit) rotate(f);
        if (f.file) {
            std::fprintf(f.file, "%s\n", line.c_str());
            std::fflush(f.file);  // the lines just before a crash are the ones worth reading
            f.size += line.size() + 1;
        }
        observer = logObserver();
    }
    // Called outside the lock: observers take locks of their own (and may log), and holding
    // ours around theirs would deadlock against a thread that sets the observer.
    if (observer) observer(line);
}

void setLogFile(const std::string& path) {
    const std::lock_guard lock(logMutex());
    LogFile& f = logFile();
    if (f.file) std::fclose(f.file);
    f = {};
    if (path.empty()) return;
    f.path = path;
    f.file = std::fopen(path.c_str(), "a");
    if (!f.file) {
        std::fprintf(stderr, "log file %s cannot be opened\n", path.c_str());
        return;
    }
    // A file grown by earlier runs counts from where it ends.
    if (std::fseek(f.file, 0, SEEK_END) == 0) {
        const long end = std::ftell(f.file);
        f.size = end > 0 ? static_cast<std::size_t>(end) : 0;
    }
    if (f.size >= kLogFileLimit) rotate(f);
}

std::string logExcerpt(std::string_view text, std::size_t maxChars) {
    const std::string_view head = text::firstChars(text, maxChars);
    std::string out(head);
    if (head.size() < text.size()) out += "...";
    out += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void setLogObserver(void (*fn)(const std::string& line)) {
    const std::lock_guard lock(logMutex());
    logObserver() = fn;
}

}  // namespace engine
