/*
 * Builds the picture, bar and animation that the splash and loading screens have in common, and
 * names the pictures it uses so that they can be listed before the first scene. The added nodes
 * belong to the given layer; the returned struct holds plain pointers to them.
 */
#include "shell/loading_layout.h"

#include <string>
#include <vector>

#include "engine/action.h"
#include "shell/globals.h"

namespace shell {

namespace {

constexpr engine::Vec2 kBackgroundAt{384, 512};
constexpr engine::Vec2 kBarAt{384, 200};
constexpr engine::Vec2 kAnimationAt{384, 360};
constexpr engine::Color3B kBarTint{219, 150, 47};
constexpr int kBarOrder = 10;
constexpr float kFrameSeconds = 0.1f;

// Gives "SplashScreen_Loading_1.png" to "SplashScreen_Loading_4.png". Both the picture list and
// the animation use it, so they cannot drift apart.
std::vector<std::string> animationFrames() {
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i)
        frames.push_back("SplashScreen_Loading_" + std::to_string(i) + ".png");
    return frames;
}

constexpr const char* kBackground = "SP_Bg.png";
constexpr const char* kBarBack = "Loading_back.png";
constexpr const char* kBarFill = "Loading_up.png";

}  // namespace

std::vector<std::string> loadingPictures() {
    std::vector<std::string> all = {kBackground, kBarBack, kBarFill};
    for (std::string& frame : animationFrames()) all.push_back(std::move(frame));
    return all;
}

// scale_y_dev is read here once, so the screen metrics must have been applied before a layout is
// built.
LoadingLayout addLoadingLayout(engine::Node& layer, float fillSeconds) {
    LoadingLayout out;
    auto* background = layer.addChild(engine::Sprite::create(kBackground));
    background->setPosition(kBackgroundAt);

    out.barBackground = layer.addChild(engine::Sprite::create(kBarBack));
    out.barBackground->setPosition(kBarAt);
    out.barBackground->setColor(kBarTint);
    out.barBackground->setScale(1.0f, scale_y_dev);

    // As a child of the bar's background, the bar takes on its position and vertical scale and
    // needs neither set again.
    out.bar = out.barBackground->addChild(engine::ProgressBar::create(kBarFill), kBarOrder);
    // A child is placed in its parent's own unscaled space, so half the content size puts the bar
    // in the middle of its background.
    const engine::Size box = out.barBackground->contentSize();
    out.bar->setPosition(box.width / 2, box.height / 2);
    // The midpoint on the left edge and a change rate of 1 across and 0 upwards make the bar grow
    // from left to right at full height.
    out.bar->setMidpoint({0.0f, 0.5f});
    out.bar->setBarChangeRate({1.0f, 0.0f});
    out.bar->setPercentage(0);
    // Starts from the 0 set above; callers pass the same time as their own leaving delay, so the
    // bar is full when they go.
    out.bar->runAction(engine::act::progressFromTo(fillSeconds, 0, 100));

    const std::vector<std::string> frames = animationFrames();
    out.animation = layer.addChild(engine::Sprite::create(frames.front()));
    out.animation->setPosition(kAnimationAt);
    out.animation->setScale(1.0f, scale_y_dev);
    out.animation->runAction(
        engine::act::repeatForever(engine::act::animate(frames, kFrameSeconds)));
    return out;
}

}  // namespace shell
