#pragma once
// The trace: every event the engine and the game emit becomes one JSON line in the trace file
// (when there is one), and is counted by name so that "until" and the demo can wait on it. It
// also turns the store's, the audio's and the HTTP client's observers into "store", "sound" and
// "http" events.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace automation {

class TraceRecorder {
  public:
    TraceRecorder() = default;
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // Appends to path; false (with the reason in error) when it cannot be opened.
    bool openFile(const std::string& path, std::string& error);
    // Becomes the engine's trace sink and hooks the observers of the director's services; the
    // store and the audio must be installed first.
    void install();
    // Stops receiving events and unhooks the observers.
    void uninstall();

    // How many events of this name have been emitted so far.
    [[nodiscard]] uint64_t count(std::string_view ev) const;

  private:
    void record(std::string_view ev, const std::string& line);
    std::FILE* file_ = nullptr;
    std::map<std::string, uint64_t, std::less<>> counts_;
    bool installed_ = false;
};

}  // namespace automation
