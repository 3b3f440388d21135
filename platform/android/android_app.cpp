#include "android_app.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "bridge/host.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/types.h"
#include "jni_host.h"
#include "shell/AppDelegate.h"

namespace android_glue {

namespace {

// android.view.MotionEvent and android.view.KeyEvent
constexpr int kActionDown = 0;
constexpr int kActionUp = 1;
constexpr int kActionMove = 2;
constexpr int kActionCancel = 3;
constexpr int kActionPointerDown = 5;
constexpr int kActionPointerUp = 6;
constexpr int kKeycodeBack = 4;
constexpr int kKeycodeEscape = 111;

struct Glue {
    // Recursive: a host method called during a frame may call a lifecycle native back.
    std::recursive_mutex lock;
    JniHost host;
    std::unique_ptr<engine::Application> app;
    bool launched = false;
    bool paused = false;
};

// Never destroyed: the activity never unloads the library, and at exit the director the
// application would shut down may already be gone.
Glue& glue() {
    static Glue* const instance = new Glue;
    return *instance;
}

double wallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The backend's clock is virtual (one interval a frame) and stands still while paused; dates
// of saves follow the device's calendar all the same.
void anchorCalendar() {
    engine::Director& d = engine::director();
    d.setEpoch(wallClockSeconds() - d.time());
}

// The dice; the game seeds its C-style generator from the clock itself.
void seedRandom() {
    engine::sharedRandom().seed(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

// One session's log and the one before it, so the private folder does not fill up.
void openLog(const std::string& dataDir) {
    const std::filesystem::path log = std::filesystem::path(dataDir) / "log.txt";
    std::error_code ec;
    std::filesystem::rename(log, std::filesystem::path(dataDir) / "log.prev.txt", ec);
    engine::setLogFile(log.string());
}

bool setUpDirector(const Surface& surface) {
    std::error_code ec;
    std::filesystem::create_directories(surface.dataDir, ec);
    if (ec || !std::filesystem::is_directory(surface.dataDir)) {
        engine::log("Android: no data folder %s (%s); not launched", surface.dataDir.c_str(),
                    ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    openLog(surface.dataDir);

    engine::BackendConfig config;
    config.width = surface.width;
    config.height = surface.height;
    config.assetDir = surface.assetDir;
    config.resizable = false;
    // No GLES here yet: the software backend draws off-screen, for captures.
    std::unique_ptr<engine::Backend> backend = engine::makeHeadlessBackend(config);
    if (!backend) {
        engine::log("Android: the backend could not start; not launched");
        return false;
    }

    engine::Director& d = engine::director();
    d.setDataDir(surface.dataDir);
    d.setAssetDir(surface.assetDir);
    d.openStore(surface.dataDir + "/store.sqlite");
    d.setBackend(std::move(backend));
    d.setDrawingEnabled(false);
    d.setAudio(engine::makeRecordingAudio());
    anchorCalendar();
    seedRandom();
    return true;
}

std::optional<engine::TouchPhase> touchPhase(int androidAction) {
    switch (androidAction) {
        case kActionDown:
        case kActionPointerDown:
            return engine::TouchPhase::Began;
        case kActionMove:
            return engine::TouchPhase::Moved;
        case kActionUp:
        case kActionPointerUp:
            return engine::TouchPhase::Ended;
        case kActionCancel:
            return engine::TouchPhase::Cancelled;
        default:
            return std::nullopt;
    }
}

engine::Vec2 toDesign(float x, float y, int width, int height) {
    const auto w = static_cast<float>(std::max(1, width));
    const auto h = static_cast<float>(std::max(1, height));
    return {x * engine::kDesignWidth / w, engine::kDesignHeight - y * engine::kDesignHeight / h};
}

std::optional<int> engineKeyCode(int androidKeyCode) {
    if (androidKeyCode == kKeycodeBack || androidKeyCode == kKeycodeEscape) return engine::kKeyBack;
    return std::nullopt;
}

}  // namespace

void onSurfaceCreated(const Surface& surface) {
    Glue& g = glue();
    const std::lock_guard lock(g.lock);
    if (g.launched) {
        engine::log("Android: surface recreated at %dx%d; the game goes on", surface.width,
                    surface.height);
        return;
    }
    if (surface.dataDir.empty()) {
        engine::log("Android: no data folder given; not launched");
        return;
    }
    if (!setUpDirector(surface)) return;
    bridge::setCurrentHost(&g.host);
    g.app = shell::createApplication();
    g.launched = g.app->applicationDidFinishLaunching();
    if (!g.launched) engine::log("Android: the application did not launch");
}

void renderFrame() {
    Glue& g = glue();
    const std::lock_guard lock(g.lock);
    if (!g.launched) return;
    anchorCalendar();
    engine::director().stepFrame();
}

void onPause() {
    Glue& g = glue();
    const std::lock_guard lock(g.lock);
    if (!g.launched || g.paused) return;
    g.paused = true;
    g.app->applicationDidEnterBackground();
}

void onResume() {
    Glue& g = glue();
    const std::lock_guard lock(g.lock);
    // Android resumes an activity also when it first starts: only a pause is undone here.
    if (!g.launched || !g.paused) return;
    g.paused = false;
    g.app->applicationWillEnterForeground();
}

void touch(int action, int pointerId, float x, float y) {
    const std::optional<engine::TouchPhase> phase = touchPhase(action);
    if (!phase) return;
    // The view's size and the input switch belong to the main thread.
    engine::director().post([phase = *phase, pointerId, x, y] {
        engine::Director& d = engine::director();
        engine::Touch t;
        t.id = pointerId;
        t.location = toDesign(x, y, d.backend().pixelWidth(), d.backend().pixelHeight());
        d.postTouches(phase, {t});
    });
}

void keyReleased(int androidKeyCode) {
    const std::optional<int> code = engineKeyCode(androidKeyCode);
    if (!code) return;
    engine::director().post([code = *code] { engine::director().postKeyRelease(code); });
}

}  // namespace android_glue
