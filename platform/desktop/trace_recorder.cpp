/*
 * Routes engine events into a line-per-event file and a table of counts by name. install() makes
 * record() the trace sink and gives the store, audio and HTTP client observers that emit trace
 * events of their own, so these come back through the same sink and are counted like the rest. The
 * sink holds a pointer to the recorder, so it has to be removed before the recorder goes away.
 */
#include "trace_recorder.h"

#include <cerrno>
#include <cstring>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "json_writer.h"
#include "stored_value.h"

namespace automation {

// Unhooks first, so that no event can reach record() once the file is closed.
TraceRecorder::~TraceRecorder() {
    uninstall();
    if (file_) std::fclose(file_);
}

bool TraceRecorder::openFile(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        error = "cannot open the trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void TraceRecorder::install() {
    engine::trace::setSink(
        [this](std::string_view ev, const std::string& line) { record(ev, line); });
    engine::Director& d = engine::director();
    d.store().setObserver(
        [](const std::string& key, const std::string& value, const std::string& type) {
            JsonWriter v;
            writeStoredValue(v, type, value);
            engine::trace::emit("store",
                                engine::TraceFields().add("key", key).addRaw("value", v.text()));
        });
    d.audio().setObserver([](const std::string& file, bool music) {
        engine::trace::emit(
            "sound",
            engine::TraceFields().add("file", file).add("kind", music ? "music" : "effect"));
    });
    d.http().setObserver([](const std::string& url, long status) {
        engine::trace::emit("http", engine::TraceFields().add("url", url).add("status", status));
    });
    installed_ = true;
}

void TraceRecorder::uninstall() {
    // Makes a second call harmless, such as the destructor's after an explicit uninstall(), and
    // keeps a recorder that was never installed from removing another one's sink.
    if (!installed_) return;
    installed_ = false;
    engine::trace::setSink(nullptr);
    engine::Director& d = engine::director();
    d.store().setObserver(nullptr);
    d.audio().setObserver(nullptr);
    d.http().setObserver(nullptr);
}

uint64_t TraceRecorder::count(std::string_view ev) const {
    const auto it = counts_.find(ev);
    return it == counts_.end() ? 0 : it->second;
}

void TraceRecorder::record(std::string_view ev, const std::string& line) {
    const auto it = counts_.find(ev);
    if (it == counts_.end()) {
        counts_.emplace(std::string(ev), 1);
    } else {
        ++it->second;
    }
    // Counting above does not depend on a file being open.
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        // A driving program may read the trace while the run goes on.
        std::fflush(file_);
    }
}

}  // namespace automation
