#pragma once
// The first scene of the process. It finishes the start-up that needs the host bridge (ad
// mediator, saved matches, advertised apps) and then opens the main menu. It takes no input.
#include <memory>

#include "engine/node.h"

class SplashScreen final : public engine::Layer {
  public:
    static constexpr float kFillSeconds = 3.0f;
    static constexpr float kPackageNameDelay = 1.0f;
    static constexpr float kGotoHomeDelay = 3.0f;

    static std::unique_ptr<engine::Scene> createScene();
    SplashScreen();

    void setPackageName();
    void gotoHome();

    [[nodiscard]] const engine::ProgressBar* bar() const { return bar_; }

  private:
    engine::ProgressBar* bar_ = nullptr;
};
