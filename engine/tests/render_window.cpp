// One real window on an X server (ctest runs these under xvfb-run as engine_window_smoke): it
// draws and captures, turns the mouse and keys into the director's input, and runs the loop.
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "render_support.h"

namespace {

using namespace engine;

class WindowSmoke : public render_test::RenderTest {
  protected:
    void SetUp() override {
        render_test::RenderTest::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs it under xvfb-run";
        unsetenv("SDL_VIDEODRIVER");  // the real X11 driver, not the dummy one of the other tests
    }
    Backend* useWindow() {
        BackendConfig config;
        config.width = 360;
        config.height = 640;
        config.assetDir = file("");
        auto backend = makeWindowBackend(config);
        if (!backend) return nullptr;
        director().setBackend(std::move(backend));
        return &director().backend();
    }
    // The one window open; ids grow across the tests.
    static SDL_Window* theWindow() {
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
        return window;
    }
};

TEST_F(WindowSmoke, DrawsAndCapturesAFrame) {
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isHeadless());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    solid("red.png", 40, 40, render_test::kRed);
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    scene->addChild(Sprite::create("red.png"))->setPosition(384, 512);
    // Twice: a capture after the second present must still show the frame, not a stale buffer.
    draw(*scene);
    const auto frame = draw(*scene);
    ASSERT_TRUE(frame->valid());
    EXPECT_EQ(frame->width(), b->pixelWidth());
    EXPECT_EQ(frame->height(), b->pixelHeight());
    EXPECT_PRED3(render_test::near, frame->at(384, 512), render_test::kRed, 8);
    EXPECT_PRED3(render_test::near, frame->at(100, 100), render_test::kBlue, 8);
    EXPECT_PRED3(render_test::near, frame->at(384, 560), render_test::kBlue, 8);
}

TEST_F(WindowSmoke, MouseAndKeysBecomeTouchesAndBackKey) {
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    auto scene = Scene::create();
    std::vector<std::pair<TouchPhase, Vec2>> touches;
    std::vector<int> keys;
    auto touch = std::make_shared<TouchListener>();
    const auto record = [&touches](TouchPhase phase) {
        return [&touches, phase](const std::vector<Touch>& t) {
            ASSERT_EQ(t.size(), 1u);
            touches.emplace_back(phase, t[0].location);
        };
    };
    touch->began = record(TouchPhase::Began);
    touch->moved = record(TouchPhase::Moved);
    touch->ended = record(TouchPhase::Ended);
    scene->addTouchListener(touch);
    auto key = std::make_shared<KeyListener>();
    key->released = [&keys](int code) { keys.push_back(code); };
    scene->addKeyListener(key);
    director().runWithScene(std::move(scene));
    director().stepFrame();

    int w = 0, h = 0;
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    SDL_GetWindowSize(window, &w, &h);
    const auto mouse = [window](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window);
            e.motion.x = x, e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x, e.button.y = y;
        }
        SDL_PushEvent(&e);
    };
    mouse(SDL_MOUSEMOTION, w / 2, h / 2);  // no button held: no touch
    mouse(SDL_MOUSEBUTTONDOWN, w / 4, h / 4);
    mouse(SDL_MOUSEMOTION, w / 2, h / 2);
    mouse(SDL_MOUSEBUTTONUP, w / 2, h / 2);
    SDL_Event esc{};
    esc.type = SDL_KEYUP;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    const PlatformEvents events = b->pollEvents();
    EXPECT_FALSE(events.quit);
    director().stepFrame();

    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, TouchPhase::Began);
    EXPECT_NEAR(touches[0].second.x, 192, 1);  // a quarter across, three quarters up
    EXPECT_NEAR(touches[0].second.y, 768, 1);
    EXPECT_EQ(touches[1].first, TouchPhase::Moved);
    EXPECT_EQ(touches[2].first, TouchPhase::Ended);
    EXPECT_NEAR(touches[2].second.x, 384, 1);
    EXPECT_NEAR(touches[2].second.y, 512, 1);
    EXPECT_EQ(keys, std::vector<int>{kKeyBack});
}

TEST_F(WindowSmoke, ResizingKeepsThePortraitAspect) {
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w * 16, h * 9);
    SDL_SetWindowSize(window, 450, 640);  // dragged wider
    // A busy machine may take a while; the bound only stops a hang.
    for (const Uint64 end = SDL_GetTicks64() + 10000;
         SDL_GetTicks64() < end && !(w == 450 && h == 800);) {
        b->pollEvents();
        SDL_Delay(10);
        SDL_GetWindowSize(window, &w, &h);
    }
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
}

TEST_F(WindowSmoke, F11TogglesFullScreenWithTheFrameLetterboxed) {
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    auto scene = Scene::create();
    std::vector<Vec2> began;
    auto touch = std::make_shared<TouchListener>();
    touch->began = [&began](const std::vector<Touch>& t) { began.push_back(t[0].location); };
    scene->addTouchListener(touch);
    director().runWithScene(std::move(scene));
    director().stepFrame();
    const auto press = [window](Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    };
    const auto waitForSize = [&](int wantW, int wantH) {
        int w = 0, h = 0;
        for (const Uint64 end = SDL_GetTicks64() + 10000; SDL_GetTicks64() < end;) {
            b->pollEvents();
            SDL_GetWindowSize(window, &w, &h);
            if (w == wantW && h == wantH) break;
            SDL_Delay(10);
        }
        return std::pair(w, h);
    };
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);

    press(SDL_KEYDOWN, SDLK_F11);
    press(SDL_KEYUP, SDLK_F11);
    EXPECT_EQ(waitForSize(screen.w, screen.h), std::pair(screen.w, screen.h));
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    // The xvfb-run screen is 1280 x 1024: a 576 x 1024 frame between two bars of 352.
    EXPECT_EQ(b->pixelHeight(), screen.h);
    EXPECT_NEAR(b->pixelWidth(), screen.h * 9 / 16, 1);
    const int bar = (screen.w - b->pixelWidth()) / 2;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.windowID = SDL_GetWindowID(window);
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = bar + b->pixelWidth() / 4;
    click.button.y = screen.h / 2;
    SDL_PushEvent(&click);
    b->pollEvents();
    director().stepFrame();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 192, 2);  // a quarter across the frame, not the screen
    EXPECT_NEAR(began[0].y, 512, 2);

    press(SDL_KEYDOWN, SDLK_F11);
    EXPECT_EQ(waitForSize(360, 640), std::pair(360, 640));
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(b->pixelWidth(), 360);
    EXPECT_EQ(b->pixelHeight(), 640);
}

// Records its lifecycle; minimises and restores itself at launch, then gets SIGTERM.
class LoopApp final : public Application {
  public:
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override {
        calls.emplace_back("launch");
        auto scene = Scene::create();
        scene->scheduleOnce([] { std::raise(SIGTERM); }, 0.2f, "term");
        director().runWithScene(std::move(scene));
        for (const Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            SDL_PushEvent(&e);
        }
        return true;
    }
    void applicationDidEnterBackground() override { calls.emplace_back("background"); }
    void applicationWillEnterForeground() override { calls.emplace_back("foreground"); }
};

TEST_F(WindowSmoke, LoopRunsTheLifecycleAndEndsOnSigterm) {
    ASSERT_NE(useWindow(), nullptr);
    LoopApp app;
    EXPECT_EQ(runWindowLoop(app), 0);
    const std::vector<std::string> expected{"launch", "background", "foreground", "background"};
    EXPECT_EQ(app.calls, expected);
    // Real frames ran until the timer; how many fit in 0.2 s depends on the machine's load.
    EXPECT_GT(director().frameCount(), 1u);
    EXPECT_GE(director().time(), 0.2);
}

}  // namespace
