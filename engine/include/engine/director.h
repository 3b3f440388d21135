#pragma once
// The engine's one process-wide object: the scene stack, the frame, the input switch, the clock,
// and the services (store, audio, HTTP, capture). Everything runs on the main thread; other
// threads reach it only through post().
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"

namespace engine {

class Audio;
class Backend;
class HttpClient;
class Store;

inline constexpr float kDesignWidth = 768;
inline constexpr float kDesignHeight = 1024;

class Director {
public:
    static Director& instance();

    // --- set-up (the platform layer does this before launch)
    void setBackend(std::unique_ptr<Backend> backend);
    [[nodiscard]] Backend& backend();
    [[nodiscard]] bool hasBackend() const { return backend_ != nullptr; }
    void setAudio(std::unique_ptr<Audio> audio);
    [[nodiscard]] Audio& audio();
    void openStore(const std::string& path);
    [[nodiscard]] Store& store();
    [[nodiscard]] HttpClient& http();
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }
    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    void setAssetDir(std::string dir) { assetDir_ = std::move(dir); }
    [[nodiscard]] const std::string& assetDir() const { return assetDir_; }
    // Tear everything down (tests run many directors in one process).
    void reset();

    // --- scenes: changes take effect in the frame's scene-change step
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene);
    void pushScene(std::unique_ptr<Scene> scene);  // the covered scene pauses
    void popScene();                               // the uncovered scene resumes where it stood
    [[nodiscard]] Scene* runningScene() const;
    [[nodiscard]] std::vector<Scene*> sceneStack() const;  // bottom first

    // --- the frame: input, timers, actions, scene change, draw
    void stepFrame();
    [[nodiscard]] double time() const { return time_; }        // seconds since start
    [[nodiscard]] uint64_t frameCount() const { return frames_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    [[nodiscard]] float frameInterval() const { return frameInterval_; }
    // Calendar time in Unix seconds (headless: the settable epoch plus the virtual clock).
    [[nodiscard]] double calendarTime() const;
    void setEpoch(double unixSeconds) { epoch_ = unixSeconds; epochSet_ = true; }
    // Background: no drawing (and no frame work) until resumed.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Headless runs that only need the game's logic (bulk autoplay) can skip the draw step; a
    // frame with a capture pending is still drawn.
    void setDrawingEnabled(bool on) { drawing_ = on; }
    [[nodiscard]] bool drawingEnabled() const { return drawing_; }
    // The pictures of the subtree's shown nodes start decoding beside the frames, for something
    // about to appear (a popup that opens after a wait). Nothing when frames are not drawn.
    void preparePictures(const Node& subtree);

    // --- input
    void setInputEnabled(bool on) { inputEnabled_ = on; }
    [[nodiscard]] bool inputEnabled() const { return inputEnabled_; }
    // Queued and delivered at the start of the next frame (dropped then if input is off).
    void postTouches(TouchPhase phase, std::vector<Touch> touches);
    void postKeyRelease(int keyCode);
    void postText(const std::string& utf8);  // typed text for the open edit box
    void postBackspace();
    void postReturn();

    // --- main-thread queue, safe from any thread; run at the start of the next frame
    void post(std::function<void()> fn);

    // --- capture of the next drawn frame into a PNG in the data folder
    void captureScreen(const std::string& fileName, std::function<void(bool ok, const std::string& path)> done);

    // Internal: the frame's parts, exposed for the backends and tests.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Director();
    ~Director();
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Backend> backend_;
    std::string dataDir_, assetDir_;
    double time_ = 0, epoch_ = 0;
    bool epochSet_ = false;
    uint64_t frames_ = 0;
    float frameInterval_ = 1.0f / 60;
    bool inputEnabled_ = true, animating_ = true, drawing_ = true;
};

inline Director& director() { return Director::instance(); }

}  // namespace engine
