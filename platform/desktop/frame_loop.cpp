#include "frame_loop.h"

#include <chrono>
#include <thread>

#include "bot.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/log.h"

namespace automation {

namespace {

// The bound only guards against a transfer that outlives its own time limit.
void awaitHttpAnswers() {
    using namespace std::chrono;
    const engine::HttpClient& http = engine::director().http();
    const auto giveUp = steady_clock::now() + seconds(120);
    while (http.inFlight() > 0) {
        if (steady_clock::now() > giveUp) {
            engine::log("Automation: an HTTP request is still unanswered; the run goes on");
            return;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
}

}  // namespace

int playFrames(ScriptPlayer& player, RunContext& ctx, bool headless,
               const std::function<std::optional<int>()>& afterFrame) {
    engine::Director& d = engine::director();
    for (;;) {
        const engine::PlatformEvents events = d.backend().pollEvents();
        if (events.quit) {
            // As the window loop does: what the game writes on pause must not be lost.
            if (!ctx.paused) ctx.app.applicationDidEnterBackground();
            return 0;
        }
        if (events.background && !ctx.paused) ctx.enterBackground();
        if (events.foreground && ctx.paused) ctx.enterForeground();
        if (auto status = player.beforeFrame()) return *status;
        ctx.bot.beforeFrame();
        if (headless) awaitHttpAnswers();
        // The clock runs in the background too (the director then does no frame work), so a
        // wait keeps its length.
        d.stepFrame();
        if (afterFrame) {
            if (auto status = afterFrame()) return *status;
        }
    }
}

}  // namespace automation
