#pragma once
// What the drivers of a run share: the application whose lifecycle they drive, the trace they
// wait on, the bot they switch, and the stream that dump and until lines go to.
#include <cstdio>
#include <string>

#include "engine/application.h"

namespace automation {

class Bot;
class TraceRecorder;

struct RunContext {
    engine::Application& app;
    TraceRecorder& trace;
    Bot& bot;
    std::FILE* out;
    bool paused = false;

    // As the platform does on pause and resume: the handler, then the frame loop stops or
    // starts. A second pause (or resume) in a row does nothing.
    void enterBackground();
    void enterForeground();
    // One line to out, flushed at once so a driving program can read it.
    void printLine(const std::string& json) const;
};

}  // namespace automation
