#pragma once
// The screen between menus and after matches: it requests a full-screen ad half-way and after
// one second opens its destination (sceneName). Pushed over a match with destination 7 it pops
// back to it. It takes no input.
#include <memory>

#include "engine/node.h"

class LoadingScreen final : public engine::Layer {
  public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kShowAdDelay = 0.5f;
    static constexpr float kGotoHomeDelay = 1.0f;

    // Sets sceneName to destination.
    static std::unique_ptr<engine::Scene> createScene(int destination);
    LoadingScreen();

    void showAd();
    void gotoHome();

    [[nodiscard]] const engine::ProgressBar* bar() const { return bar_; }

  private:
    engine::ProgressBar* bar_ = nullptr;
};
