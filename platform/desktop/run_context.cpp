/*
 * Pairs the application's lifecycle handlers with stopping and starting the frame loop, one shared
 * flag making the two moves alternate, and writes each output line whole and flushed.
 */
#include "run_context.h"

#include <string>

#include "engine/director.h"
#include "engine/log.h"

namespace automation {

void RunContext::enterBackground() {
    if (paused) {
        engine::log("Automation: background while already in the background; ignored");
        return;
    }
    // Set before the handler runs, so a repeated call from inside it is ignored too.
    paused = true;
    app.applicationDidEnterBackground();
    engine::director().stopAnimation();
}

void RunContext::enterForeground() {
    if (!paused) {
        engine::log("Automation: foreground while not in the background; ignored");
        return;
    }
    paused = false;
    app.applicationWillEnterForeground();
    engine::director().startAnimation();
}

void RunContext::printLine(const std::string& json) const {
    std::fwrite(json.data(), 1, json.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

}  // namespace automation
