#pragma once
// The lifecycle the game implements: launch once when the drawing surface exists, and the
// pause/resume pair. run() drives a window until it closes; headless runs step frames themselves.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisample = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void initSurfaceAttributes(SurfaceAttributes& attrs) { (void)attrs; }
    // The pictures the first scene shows, so they can be decoded while the window opens.
    [[nodiscard]] virtual std::vector<std::string> firstPictures() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Window loop: launch, frames paced at the director's interval, minimise = background, restore =
// foreground, close or SIGTERM = background then return. Returns the exit status.
int runWindowLoop(Application& app);

}  // namespace engine
