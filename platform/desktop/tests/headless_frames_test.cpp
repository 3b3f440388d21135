// What makes headless runs fast and exact: frames are drawn only when a picture is asked for,
// and an HTTP answer is posted before the request stops counting as in flight.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bot.h"
#include "command_source.h"
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/http.h"
#include "run_context.h"
#include "script_player.h"
#include "trace_recorder.h"

namespace automation {
namespace {

// Does nothing at all. It is here because a RunContext needs an application to refer to.
class Lifecycle final : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Draws nothing and only counts. Texture calls return empty handles, so what the test can observe
// is how often a frame was begun, how much was handed over for drawing and which pictures were
// asked for.
class CountingBackend final : public engine::Backend {
  public:
    int begun = 0, triangles = 0;
    std::vector<std::string> saved;
    engine::TextureId texture(const std::string&) override { return {}; }
    engine::TextureId text(const engine::TextStyle&, const std::string&) override { return {}; }
    [[nodiscard]] engine::Size textureSize(engine::TextureId) const override { return {}; }
    void drawTriangles(engine::TextureId, const engine::Vertex*, int count) override {
        triangles += count;
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    [[nodiscard]] int pixelWidth() const override { return 1080; }
    [[nodiscard]] int pixelHeight() const override { return 1920; }
    [[nodiscard]] bool isHeadless() const override { return true; }
    // Returns the requested interval at once instead of sleeping, so stepping frames costs no real
    // waiting time.
    double waitNextFrame(double interval) override { return interval; }
    engine::PlatformEvents pollEvents() override { return {}; }
    void beginFrame() override { ++begun; }
    void endFrame() override {}
    // Notes the path and reports success without writing a file.
    bool saveFrame(const std::string& path) override {
        saved.push_back(path);
        return true;
    }
    void setTextInput(bool) override {}
};

TEST(Screenshot, DrawsTheSceneAsItStandsWhenFramesAreNotDrawn) {
    engine::director().reset();
    auto inner = std::make_unique<CountingBackend>();
    // The pointer is taken before ownership moves to the director, which is the only way to read
    // the counters later. It is not to be used after the reset at the end of the test.
    CountingBackend* counting = inner.get();
    engine::director().setBackend(std::move(inner));
    engine::director().setDrawingEnabled(false);
    auto scene = engine::Scene::create();
    // A plain colour needs no picture file, and it gives the renderer something to hand to
    // drawTriangles.
    scene->addChild(engine::LayerColor::create({1, 2, 3, 255}));
    engine::director().runWithScene(std::move(scene));
    for (int i = 0; i < 30; ++i) engine::director().stepFrame();
    // Thirty frames were stepped and none was begun, so the one counted further down can only come
    // from the screenshot.
    EXPECT_EQ(counting->begun, 0);

    std::optional<ScriptError> error;
    ParsedScript script = ParsedScript::parse("screenshot shot.png\n", error);
    Lifecycle app;
    TraceRecorder trace;
    Bot bot(1);
    RunContext ctx{app, trace, bot, stdout};
    ScriptPlayer player(script, ctx);
    EXPECT_EQ(player.beforeFrame(), 0);
    // The command draws exactly one frame by itself, even though drawing is still disabled, and
    // saves that one.
    EXPECT_EQ(counting->begun, 1);
    EXPECT_GT(counting->triangles, 0);  // the colour layer
    EXPECT_EQ(counting->saved, (std::vector<std::string>{"shot.png"}));
    engine::director().reset();
}

// Finds a local port that refuses connections, so a request to it fails quickly and needs no
// server or network.
int closedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to pick a free one.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The chosen port is known only after bind, so the address is read back here and before the
    // socket is closed.
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);  // nobody listens there now
    return ntohs(a.sin_port);
}

TEST(HttpInFlight, NoneInFlightMeansTheAnswerIsAlreadyPosted) {
    std::mutex m;
    std::vector<std::function<void()>> queue;
    // Stores each posted function instead of running it, so the test decides when answers are
    // delivered. The lock is needed because the client may post from another thread while the test
    // goes on.
    engine::HttpClient client([&](std::function<void()> fn) {
        std::lock_guard lock(m);
        queue.push_back(std::move(fn));
    });
    std::vector<long> seen;
    client.setObserver([&seen](const std::string&, long status) { seen.push_back(status); });
    for (int i = 0; i < 3; ++i) {
        engine::HttpRequest r;
        r.url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/ads";
        // Shorter than the ten seconds the test waits below, so a request that hangs would time
        // out before the test gives up.
        r.timeoutSeconds = 5;
        client.send(std::move(r), [](const engine::HttpResponse&) {});
    }
    // No check that they are still in flight here: a refused connection can end before it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Checks every millisecond. The deadline turns a request that never ends into a failed ASSERT
    // instead of a test that hangs.
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(client.inFlight(), 0);
    std::vector<std::function<void()>> ready;
    {
        // Only the swap happens under the lock. The functions run later without it, so one that
        // posted again would not block on the mutex.
        std::lock_guard lock(m);
        ready.swap(queue);
    }
    // This is the promise under test: once the count reads 0, all three answers are in the queue.
    // If a request left the count before posting, the queue could still be short here.
    ASSERT_EQ(ready.size(), 3u);
    EXPECT_EQ(client.pending(), 3);  // posted, not yet delivered
    for (auto& fn : ready) fn();
    // A request stays pending until its posted function has run, so the count falls from 3 to 0
    // only through the loop above.
    EXPECT_EQ(client.pending(), 0);
    // A refused connection brings no HTTP status, and the observer is told 0 for each of the
    // three.
    EXPECT_EQ(seen, (std::vector<long>{0, 0, 0}));
}

}  // namespace
}  // namespace automation
