// The desktop window's life: launch once, then frames until the window closes. Pausing and
// resuming follow the window being minimised and restored.
#include <chrono>
#include <thread>

#include "engine/application.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"

namespace engine {

int runWindowLoop(Application& app) {
    Director& d = director();
    if (!d.hasBackend()) {
        log("No backend to run the window loop on");
        return 1;
    }
    Backend& backend = d.backend();
    if (!app.applicationDidFinishLaunching()) {
        log("The application did not launch");
        return 1;
    }
    bool paused = false;
    for (;;) {
        const PlatformEvents events = backend.pollEvents();
        if (events.quit) {
            // What the game writes on pause must not be lost to a close or SIGTERM.
            if (!paused) app.applicationDidEnterBackground();
            return 0;
        }
        if (events.background && !paused) {
            paused = true;
            app.applicationDidEnterBackground();
            d.stopAnimation();
        }
        if (events.foreground && paused) {
            paused = false;
            app.applicationWillEnterForeground();
            d.startAnimation();
        }
        if (paused || !d.isAnimating()) {
            // Nothing to draw: poll the window now and then instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        d.stepFrame();
    }
}

}  // namespace engine
