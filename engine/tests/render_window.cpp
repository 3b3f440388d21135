// One real window on an X server (ctest runs these under xvfb-run as engine_window_smoke): it
// draws and captures, stores pictures at the columns it shows them with, turns the mouse and
// keys into the director's input, and runs the loop.
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/renderer.h"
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
    // Waits for the window to reach w x h (its events handled meanwhile); the size it has then.
    static std::pair<int, int> waitForSize(Backend& b, SDL_Window* window, int wantW, int wantH) {
        int w = 0, h = 0;
        // A busy machine may take a while; the bound only stops a hang.
        for (const Uint64 end = SDL_GetTicks64() + 10000; SDL_GetTicks64() < end;) {
            b.pollEvents();
            SDL_GetWindowSize(window, &w, &h);
            if (w == wantW && h == wantH) break;
            SDL_Delay(10);
        }
        return {w, h};
    }
    // The window resized to w pixels across, in its portrait aspect.
    static void resize(Backend& b, int w) {
        SDL_Window* window = theWindow();
        ASSERT_NE(window, nullptr);
        const int h = static_cast<int>(std::lround(w * 16 / 9.0));
        SDL_SetWindowSize(window, w, h);
        ASSERT_EQ(waitForSize(b, window, w, h), std::pair(w, h));
        ASSERT_EQ(b.pixelWidth(), w);
    }
    static constexpr Color4B kYellow{255, 255, 0, 255};
    static constexpr Color4B kClear{0, 0, 0, 0};  // as drawing programs save it
    // The square of sprite.png, in pixels of the plain picture (the dense one doubles them).
    static constexpr int kLeft = 101, kRight = 301, kTop = 200, kBottom = 400;

    // In both sets, full-screen: backdrop.png with no alpha at all (blue left, white right,
    // black bottom quarter; yellow for white in the dense set) and sprite.png, with alpha,
    // transparent but for a square (red; green in the dense set).
    void backdropAndSprite() const {
        std::filesystem::create_directories(file(kDenseFolder));
        for (const int per : {1, kDenseDensity}) {
            const std::string set = per == 1 ? "" : std::string(kDenseFolder) + "/";
            const Color4B right = per == 1 ? render_test::kWhite : kYellow;
            png(set + "backdrop.png", 768 * per, 1024 * per, render_test::PngType::Rgb,
                [per, right](int x, int y) {
                    if (y >= 768 * per) return render_test::kBlack;
                    return x < 384 * per ? render_test::kBlue : right;
                });
            const Color4B square = per == 1 ? render_test::kRed : render_test::kGreen;
            png(set + "sprite.png", 768 * per, 1024 * per, render_test::PngType::Rgba,
                [per, square](int x, int y) {
                    return x >= kLeft * per && x < kRight * per && y >= kTop * per &&
                                   y < kBottom * per
                               ? square
                               : kClear;
                });
        }
    }
    // The pictures, each centred on the screen.
    static std::unique_ptr<Scene> sceneOf(std::initializer_list<const char*> pictures) {
        auto scene = Scene::create();
        for (const char* p : pictures) scene->addChild(Sprite::create(p))->setPosition(384, 512);
        return scene;
    }
    // Design y of a row of the plain pictures.
    static float up(int row) { return static_cast<float>(1024 - row); }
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
    EXPECT_EQ(waitForSize(*b, window, 450, 800), std::pair(450, 800));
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
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);

    press(SDL_KEYDOWN, SDLK_F11);
    press(SDL_KEYUP, SDLK_F11);
    EXPECT_EQ(waitForSize(*b, window, screen.w, screen.h), std::pair(screen.w, screen.h));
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
    EXPECT_EQ(waitForSize(*b, window, 360, 640), std::pair(360, 640));
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(b->pixelWidth(), 360);
    EXPECT_EQ(b->pixelHeight(), 640);
}

bool near8(Color4B got, Color4B want) {
    return render_test::near(got, want, 8);
}

TEST_F(WindowSmoke, PicturesDenserThanTheWindowAreStoredWithItsColumnsAndKeepTheirColours) {
    backdropAndSprite();
    struct Case {
        int width;  // of the window
        bool dense;
        // What the window stores: the backdrop whole at these columns, the sprite's square and
        // a transparent pixel around it.
        int backdropCols, backdropRows;
        float spriteCols;
        int spriteRows;
    };
    const Case cases[] = {
        {360, false, 360, 1024, 200 * 360 / 768.0f + 2, 202},
        {384, false, 384, 1024, 102, 202},  // one stored column per window pixel
        {720, false, 768, 1024, 202, 202},  // nearly all columns shown: all kept
        {900, true, 900, 2048, 400 * 900 / 1536.0f + 2, 402},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide");
        Backend* b = useWindow();  // a new window: nothing stored yet
        ASSERT_NE(b, nullptr);
        resize(*b, c.width);
        const auto scene = sceneOf({"backdrop.png", "sprite.png"});
        const auto frame = draw(*scene);
        const Color4B right = c.dense ? kYellow : render_test::kWhite;
        const Color4B square = c.dense ? render_test::kGreen : render_test::kRed;
        EXPECT_PRED2(near8, frame->at(50, up(100)), render_test::kBlue);
        EXPECT_PRED2(near8, frame->at(600, up(100)), right);
        EXPECT_PRED2(near8, frame->at(600, up(760)), right);  // bands of rows in their places
        EXPECT_PRED2(near8, frame->at(600, up(776)), render_test::kBlack);
        EXPECT_PRED2(near8, frame->at(200, up(1000)), render_test::kBlack);
        EXPECT_PRED2(near8, frame->at(201, up(300)), square);
        EXPECT_PRED2(near8, frame->at(kLeft + 6, up(kTop + 6)), square);
        EXPECT_PRED2(near8, frame->at(kRight - 6, up(kBottom - 6)), square);
        for (const auto& [x, y] : {std::pair{kLeft - 8, 300}, {kRight + 8, 300}, {201, kTop - 8},
                                    {201, kBottom + 8}})
            EXPECT_PRED2(near8, frame->at(static_cast<float>(x), up(y)), render_test::kBlue)
                << x << ", " << y;
        EXPECT_EQ(b->decodedPictures(), 2u);
        const float expected = static_cast<float>(c.backdropCols * c.backdropRows) * 4 +
                               c.spriteCols * static_cast<float>(c.spriteRows) * 4;
        // A column either way of each.
        EXPECT_NEAR(static_cast<float>(b->storedPictureBytes()), expected,
                    static_cast<float>(c.backdropRows + 2 * c.spriteRows) * 4);
        if (c.width != 384) continue;

        // A window pixel on each column the square's edge halves: half red over the blue, as
        // the edge shows when every column is kept, not darkened by the transparent half.
        const int row = frame->height() * 300 / 1024;
        for (const int x : {kLeft / 2, kRight / 2}) {
            const Color4B edge = frame->pixel(x, row);
            EXPECT_NEAR(edge.r, 128, 8) << "at " << x << ": " << render_test::show(edge);
            EXPECT_NEAR(edge.b, 127, 8) << "at " << x << ": " << render_test::show(edge);
        }
        EXPECT_PRED2(near8, frame->pixel(kLeft / 2 - 1, row), render_test::kBlue);
        EXPECT_PRED2(near8, frame->pixel(kLeft / 2 + 1, row), render_test::kRed);
        EXPECT_PRED2(near8, frame->pixel(kRight / 2 - 1, row), render_test::kRed);
        EXPECT_PRED2(near8, frame->pixel(kRight / 2 + 1, row), render_test::kBlue);
    }
}

TEST_F(WindowSmoke, EveryRowLandsOnItsOwnWhenTheWindowShowsOneRowPerPixel) {
    backdropAndSprite();
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    resize(*b, 576);  // 1024 high: a design unit per pixel down, fewer columns across
    // Small, with alpha: its visible rows are held until the picture is read.
    constexpr Color4B kMagenta{255, 0, 255, 255};
    png("badge.png", 120, 120, render_test::PngType::Rgba, [kMagenta](int x, int y) {
        return x >= 30 && x < 90 && y >= 30 && y < 90 ? kMagenta : kClear;
    });
    auto scene = sceneOf({"backdrop.png", "sprite.png"});
    scene->addChild(Sprite::create("badge.png"))->setPosition(600, 150);  // top row 814
    const auto frame = draw(*scene);
    struct Row {
        const char* what;
        int x, y;  // frame pixels
        Color4B colour;
    };
    const Row rows[] = {
        {"backdrop, last row of a band", 450, 767, render_test::kWhite},
        {"backdrop, first of the next", 450, 768, render_test::kBlack},
        {"sprite above the square", 150, kTop - 1, render_test::kBlue},
        {"sprite, square's top row", 150, kTop, render_test::kRed},
        {"sprite, square's bottom row", 150, kBottom - 1, render_test::kRed},
        {"sprite below the square", 150, kBottom, render_test::kBlue},
        {"badge above its square", 450, 814 + 29, render_test::kBlack},
        {"badge, square's top row", 450, 814 + 30, kMagenta},
        {"badge, square's bottom row", 450, 814 + 89, kMagenta},
        {"badge below its square", 450, 814 + 90, render_test::kBlack},
    };
    for (const Row& r : rows)
        EXPECT_PRED2(near8, frame->pixel(r.x, r.y), r.colour) << r.what;
}

TEST_F(WindowSmoke, APictureMadeForANarrowerWindowIsStoredAgainWhenItGrowsATenthWider) {
    backdropAndSprite();
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    png("strip.png", 768, 8, render_test::PngType::Rgb, [](int, int) { return render_test::kWhite; });
    auto scene = sceneOf({"backdrop.png"});
    const float column = 1024 * 4;  // bytes of one stored column of the backdrop
    const float strip = 768 * 8 * 4;  // the strip whole: what it may add at most
    draw(*scene);
    EXPECT_NEAR(static_cast<float>(b->storedPictureBytes()), 360 * column, column);

    // Less than a tenth wider: kept as it is, while a picture new here is made for this width.
    resize(*b, 390);
    scene->addChild(Sprite::create("strip.png"))->setPosition(384, 20);
    draw(*scene);
    EXPECT_NEAR(static_cast<float>(b->storedPictureBytes()), 360 * column + 390 * 32, column);

    // More than a tenth wider than the backdrop was made for, if not than the strip.
    resize(*b, 420);
    draw(*scene);
    EXPECT_NEAR(static_cast<float>(b->storedPictureBytes()), 420 * column, column + strip);

    resize(*b, 720);
    const auto frame = draw(*scene);
    EXPECT_NEAR(static_cast<float>(b->storedPictureBytes()), 768 * column + strip, column);
    EXPECT_PRED2(near8, frame->at(50, up(100)), render_test::kBlue);
    EXPECT_PRED2(near8, frame->at(600, up(100)), render_test::kWhite);
    EXPECT_PRED2(near8, frame->at(600, up(900)), render_test::kBlack);
    EXPECT_PRED2(near8, frame->at(50, 20), render_test::kWhite);
}

TEST_F(WindowSmoke, ADamagedPictureIsLoggedOnceAndDrawnAsNothingWhileTheRestIsDrawn) {
    Backend* b = useWindow();
    ASSERT_NE(b, nullptr);
    // Noise, so the compressed rows are long and a cut lands in them.
    const auto noise = [](int x, int y) {
        const auto v = static_cast<uint8_t>((x * 7919 + y * 104729) % 251);
        return Color4B{v, static_cast<uint8_t>(v * 3), 255, 255};
    };
    for (const auto type : {render_test::PngType::Rgb, render_test::PngType::Rgba}) {
        const std::string name = type == render_test::PngType::Rgb ? "cut-opaque.png" : "cut-alpha.png";
        png(name, 200, 200, type, noise);
        std::string bytes = services_test::readFile(file(name));
        bytes.resize(bytes.size() / 2);
        services_test::writeFile(file(name), bytes);
    }
    // Refused row by row, drawn through the whole-picture decoder instead.
    png("interlaced.png", 100, 100, render_test::PngType::Rgba,
        [](int, int) { return render_test::kGreen; }, true);
    solid("good.png", 100, 100, render_test::kRed);

    services_test::LogCapture logs;
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}));
    const std::pair<const char*, Vec2> placed[] = {{"cut-opaque.png", {200, 750}},
                                                   {"cut-alpha.png", {550, 750}},
                                                   {"interlaced.png", {200, 300}},
                                                   {"good.png", {550, 300}}};
    for (const auto& [name, at] : placed) scene->addChild(Sprite::create(name))->setPosition(at);
    draw(*scene);
    const auto frame = draw(*scene);
    for (const char* cut : {"cut-opaque.png", "cut-alpha.png"}) {
        const auto lines = logs.containing(std::string(cut) + " cannot be drawn");
        ASSERT_EQ(lines.size(), 1u) << cut;
        EXPECT_EQ(lines.front().find("()"), std::string::npos) << lines.front();  // says why
    }
    EXPECT_TRUE(logs.containing("interlaced.png").empty());
    EXPECT_PRED2(near8, frame->at(200, 750), render_test::kBlue);
    EXPECT_PRED2(near8, frame->at(550, 750), render_test::kBlue);
    EXPECT_PRED2(near8, frame->at(200, 300), render_test::kGreen);
    EXPECT_PRED2(near8, frame->at(550, 300), render_test::kRed);
    EXPECT_EQ(b->decodedPictures(), 2u);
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
