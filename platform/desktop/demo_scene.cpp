#include "demo_scene.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "demo_picture.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"

namespace demo {

namespace {

constexpr const char* kToken = "demo_token.png";
constexpr const char* kFont = "DejaVuSans";  // resolves to DejaVuSans.ttf in the asset folder
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kTokenSize = 96;

// The seats' colours, as everywhere in the game.
constexpr std::array<engine::Color3B, 4> kSeats{
    {{0xE5, 0x39, 0x35}, {0x43, 0xA0, 0x47}, {0xFD, 0xD8, 0x35}, {0x1E, 0x88, 0xE5}}};

engine::ActionPtr idle() {
    using namespace engine::act;
    return repeatForever(seq(jumpBy(0.8f, {0, 0}, 90, 2), rotateBy(0.5f, 360), delay(0.4f)));
}

}  // namespace

bool prepareAssets(const std::string& assetDir) {
    std::error_code ec;
    std::filesystem::create_directories(assetDir, ec);
    if (!writePng(assetDir + "/" + kToken, tokenPicture(kTokenSize))) {
        engine::log("Demo: cannot write %s/%s", assetDir.c_str(), kToken);
        return false;
    }
    std::filesystem::copy_file(kSystemFont, assetDir + "/DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        engine::log("Demo: no font (%s: %s); labels stay empty", kSystemFont, ec.message().c_str());
    return true;
}

std::unique_ptr<engine::Scene> makeScene() {
    using namespace engine;
    auto scene = Scene::create();
    Layer* layer = scene->addChild(LayerColor::create({22, 58, 70, 255}));
    scene->setMainLayer(layer);

    const std::array<Vec2, 4> corners{{{40, 140}, {508, 140}, {508, 664}, {40, 664}}};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Color3B c = kSeats[i];
        auto yard = std::make_unique<LayerColor>(Color4B{c.r, c.g, c.b, 255}, Size{220, 220});
        yard->setPosition(corners[i]);
        layer->addChild(std::move(yard), -1);
    }

    Label* title = layer->addChild(Label::create("Ludo & Ladders", kFont, 64));
    title->setPosition(384, 940);
    title->enableOutline({0, 0, 0, 255}, 3);
    Label* hint = layer->addChild(Label::create("Tap anywhere: the token hops there", kFont, 30));
    hint->setPosition(384, 70);

    Sprite* token = layer->addChild(Sprite::create(kToken), 10);
    token->setPosition(384, 512);
    token->setColor(kSeats[0]);
    token->runAction(idle());

    auto taps = std::make_shared<int>(0);
    auto listener = std::make_shared<TouchListener>();
    listener->began = [token, hint, taps](const std::vector<Touch>& touches) {
        if (touches.empty()) return;
        ++*taps;
        char text[64];
        std::snprintf(text, sizeof text, "Taps: %d", *taps);
        hint->setText(text);
        token->stopAllActions();
        token->setRotation(0);
        using namespace engine::act;
        token->runAction(together(tintTo(0.5f, kSeats[static_cast<size_t>(*taps) % kSeats.size()]),
                                  seq(jumpTo(0.5f, touches.front().location, 120, 1),
                                      callFunc([token] { token->runAction(idle()); }))));
    };
    layer->addTouchListener(listener);
    return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
    engine::director().runWithScene(makeScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::log("Demo: paused");
    engine::director().stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::log("Demo: resumed");
    engine::director().startAnimation();
}

int runHeadless(DemoApplication& app) {
    using namespace engine;
    Director& d = director();
    if (!app.applicationDidFinishLaunching()) return 1;
    constexpr int kFrames = 4 * 60, kTapAt = 90, kCaptureAt = 200;
    const Vec2 tapAt{600, 300};
    bool done = false, captured = false;
    std::string where;
    // A few more frames if the capture has not reported yet.
    for (int frame = 0; frame < kFrames || (!done && frame < kFrames + 60); ++frame) {
        if (frame == kTapAt) d.postTouches(TouchPhase::Began, {Touch{0, tapAt, tapAt, tapAt}});
        if (frame == kTapAt + 2) d.postTouches(TouchPhase::Ended, {Touch{0, tapAt, tapAt, tapAt}});
        if (frame == kCaptureAt) {
            d.captureScreen("demo.png", [&](bool ok, const std::string& path) {
                done = true;
                captured = ok;
                where = path;
            });
        }
        d.stepFrame();
    }
    if (!captured) {
        std::fprintf(stderr, "Headless demo: the screenshot could not be written\n");
        return 1;
    }
    std::fprintf(stderr,
                 "Headless demo: %d frames (%.1f s of game time); screenshot written to %s\n",
                 static_cast<int>(d.frameCount()), d.time(), where.c_str());
    return 0;
}

}  // namespace demo
