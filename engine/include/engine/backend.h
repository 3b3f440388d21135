#pragma once
// A backend gives the director a renderer, a clock and the platform's events. Two exist: an SDL2
// window (accelerated renderer when there is one, software otherwise) and a headless one that
// draws with SDL's software renderer into an off-screen surface and runs a virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/renderer.h"
#include "engine/types.h"

namespace engine {

struct BackendConfig {
    int width = 1080, height = 1920;  // window or simulated device, in pixels
    std::string title = "Ludo & Ladders";
    std::string assetDir;
    std::string icon;  // a picture in assetDir for the window's icon; empty for none
    bool resizable = true;
    // Asked of the GL drawing surface before the window exists (the application fills it).
    SurfaceAttributes surface;
    // Pictures the first scene shows: a window decodes them while it opens.
    std::vector<std::string> firstPictures;
};

// What the platform reports between frames.
struct PlatformEvents {
    bool quit = false;         // window closed or SIGTERM
    bool background = false;   // minimised
    bool foreground = false;   // restored
};

class Backend : public Renderer {
public:
    // Window or simulated device size in pixels.
    [[nodiscard]] virtual int pixelWidth() const = 0;
    [[nodiscard]] virtual int pixelHeight() const = 0;
    [[nodiscard]] virtual bool isHeadless() const = 0;
    // Seconds to advance this frame: exactly the frame interval on the virtual clock; the
    // elapsed real time (paced to the interval) in a window.
    virtual double waitNextFrame(double frameInterval) = 0;
    // Pulls the platform's input into the director (touches in design units, keys, text).
    virtual PlatformEvents pollEvents() = 0;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;  // presents
    // The next beginFrame..endFrame is to be read back by saveFrame after it is presented (a
    // window keeps only such frames).
    virtual void keepNextFrame() {}
    // Writes what the last beginFrame..endFrame drew as a PNG.
    virtual bool saveFrame(const std::string& path) = 0;
    // Text input on (an edit box has the keyboard) or off.
    virtual void setTextInput(bool on) = 0;

    // What a host shows around the game. A window shows them; the defaults, for backends
    // nobody looks at, only log and never wait.
    enum class Notice { Information, Warning, Error };
    virtual void showMessage(Notice kind, const std::string& title, const std::string& text);
    // A modal question; false when it cannot be asked.
    virtual bool askYesNo(const std::string& title, const std::string& question);
    // A wait cursor, and the note after the window's title, until turned off.
    virtual void setBusy(bool on, const std::string& note);
    // The window closes at the next poll, as if its close button were pressed.
    virtual void requestQuit() {}
};

std::unique_ptr<Backend> makeHeadlessBackend(const BackendConfig& config);
// Null (with a log line) when no window can be opened.
std::unique_ptr<Backend> makeWindowBackend(const BackendConfig& config);

}  // namespace engine
