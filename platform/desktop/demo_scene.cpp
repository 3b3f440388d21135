/*
 * A small interactive scene for trying the engine: a token hops to each tap, a name box echoes
 * typing, and the back key sends the token home. prepareAssets has to run before the scene is
 * made, because the sprite and the box name picture files that it writes. Taps and keys arrive
 * through listeners, text through the edit box delegate, and both kinds of hop end in the same
 * idle loop.
 */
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
#include "engine/widgets.h"

namespace demo {

namespace {

constexpr const char* kToken = "demo_token.png";
constexpr const char* kBox = "demo_box.png";
constexpr const char* kFont = "DejaVuSans";  // resolves to DejaVuSans.ttf in the asset folder
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kTokenSize = 96;
constexpr engine::Size kBoxSize{420, 72};
constexpr engine::Vec2 kHome{384, 512};

// The seats' colours, as everywhere in the game.
constexpr std::array<engine::Color3B, 4> kSeats{
    {{0xE5, 0x39, 0x35}, {0x43, 0xA0, 0x47}, {0xFD, 0xD8, 0x35}, {0x1E, 0x88, 0xE5}}};

// One round takes 1.7 s (0.8 + 0.5 + 0.4). The jump has no displacement and the turn is a full
// 360, so each round ends where it began and the token does not drift.
engine::ActionPtr idle() {
    using namespace engine::act;
    return repeatForever(seq(jumpBy(0.8f, {0, 0}, 90, 2), rotateBy(0.5f, 360), delay(0.4f)));
}

// The token hops to a point, then idles there.
void hopTo(engine::Sprite* token, engine::Vec2 to, engine::Color3B colour) {
    using namespace engine::act;
    // Ends the endless idle loop, and also a hop still under way, whose callback would otherwise
    // start a second idle loop beside the new one.
    token->stopAllActions();
    // Stopping may have caught the token in mid-turn, and the full turns that follow would keep
    // that tilt for good.
    token->setRotation(0);
    // Tint and hop both last 0.5 s. The callback sits after the jump in the sequence, so idling
    // starts only once the token has landed.
    token->runAction(together(tintTo(0.5f, colour), seq(jumpTo(0.5f, to, 120, 1), callFunc([token] {
                                                            token->runAction(idle());
                                                        }))));
}

// Four yards, a hopping token, a name box and a few labels: taps, typing and the back key.
class DemoLayer final : public engine::LayerColor, public engine::EditBoxDelegate {
  public:
    DemoLayer() : LayerColor({22, 58, 70, 255}) {
        using namespace engine;
        setClassName("DemoScene");
        // With a side of 220 the yards span 40 to 728 across and 140 to 884 up, which centres them
        // on kHome (384, 512).
        const std::array<Vec2, 4> corners{{{40, 140}, {508, 140}, {508, 664}, {40, 664}}};
        for (size_t i = 0; i < corners.size(); ++i) {
            const Color3B c = kSeats[i];
            auto yard = std::make_unique<LayerColor>(Color4B{c.r, c.g, c.b, 255}, Size{220, 220});
            yard->setPosition(corners[i]);
            addChild(std::move(yard), -1);
        }

        Label* title = addChild(Label::create("Ludo & Ladders", kFont, 64));
        title->setPosition(384, 940);
        title->enableOutline({0, 0, 0, 255}, 3);
        hint_ = addChild(Label::create("Tap anywhere: the token hops there", kFont, 30));
        hint_->setPosition(384, 70);

        EditBox* box = addChild(EditBox::create(kBoxSize, kBox), 20);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(384, 850);
        box->setFont(kFont, 36);
        box->setFontColor(colors::black);
        box->setPlaceholder("Tap here to type a name");
        box->setPlaceholderFontColor({90, 90, 90});
        box->setMaxLength(12);
        // The layer is its own delegate, so typed text comes back through textChanged below.
        box->setDelegate(this);
        name_ = addChild(Label::create("Name:", kFont, 30));
        name_->setPosition(384, 790);

        token_ = addChild(Sprite::create(kToken), 10);
        token_->setPosition(kHome);
        token_->setColor(kSeats[0]);
        token_->runAction(idle());

        auto touches = std::make_shared<TouchListener>();
        // The listeners capture this, so they must not be called once the layer is gone. Of
        // several touches in one event only the last is used, and back() needs the check for an
        // empty list.
        touches->began = [this](const std::vector<Touch>& t) {
            if (!t.empty()) onTap(t.back().location);
        };
        addTouchListener(touches);
        auto keys = std::make_shared<KeyListener>();
        keys->released = [this](int code) { onKey(code); };
        addKeyListener(keys);
    }

    void textChanged(engine::EditBox*, const std::string& text) override {
        name_->setText("Name: " + text);
    }
    // The keyboard is closed here, by the delegate, when editing returns.
    void editingReturn(engine::EditBox* box) override { box->closeKeyboard(); }

  private:
    void onTap(engine::Vec2 at) {
        ++taps_;
        char text[64];
        // The longest int needs 11 characters, so the text always fits the buffer.
        std::snprintf(text, sizeof text, "Taps: %d", taps_);
        hint_->setText(text);
        // taps_ has already gone up: the first tap takes colour 1, the fourth takes 4 % 4 = 0, the
        // colour the token started with.
        hopTo(token_, at, kSeats[static_cast<size_t>(taps_) % kSeats.size()]);
    }
    void onKey(int code) {
        engine::log("Key with keycode %d released", code);
        // Other keys are logged and otherwise ignored.
        if (code != engine::kKeyBack) return;
        hint_->setText("Back: the token goes home");
        hopTo(token_, kHome, kSeats[0]);
    }

    engine::Label* hint_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Sprite* token_ = nullptr;
    int taps_ = 0;
};

}  // namespace

// False only when a picture cannot be written. A missing font costs the labels but not the demo,
// so it is just logged.
bool prepareAssets(const std::string& assetDir) {
    std::error_code ec;
    // The error is not looked at here: without the folder, writing the first picture fails and is
    // reported below.
    std::filesystem::create_directories(assetDir, ec);
    // The second picture is not tried when the first one fails.
    const bool pictures =
        writePng(assetDir + "/" + kToken, tokenPicture(kTokenSize)) &&
        writePng(assetDir + "/" + kBox,
                 boxPicture(static_cast<int>(kBoxSize.width), static_cast<int>(kBoxSize.height)));
    if (!pictures) {
        engine::log("Demo: cannot write its pictures into %s", assetDir.c_str());
        return false;
    }
    // Overwriting lets a repeated run succeed where the font is already in place. The call sets ec
    // anew, so the test below does not see an error left by create_directories.
    std::filesystem::copy_file(kSystemFont, assetDir + "/DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        engine::log("Demo: no font (%s: %s); labels stay empty", kSystemFont, ec.message().c_str());
    return true;
}

std::unique_ptr<engine::Scene> makeScene() {
    auto scene = engine::Scene::create();
    // The scene owns the layer; setMainLayer gets the plain pointer that addChild returns.
    scene->setMainLayer(scene->addChild(std::make_unique<DemoLayer>()));
    return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
    engine::director().runWithScene(makeScene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::log("Demo: paused");
    // Paired with startAnimation on the return to the foreground; without that call the demo would
    // stay stopped.
    engine::director().stopAnimation();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::log("Demo: resumed");
    engine::director().startAnimation();
}

}  // namespace demo
