#pragma once
// The application object: the launch sequence (screen metrics, stored settings, sound switches,
// the splash screen) and what happens when the app is paused and resumed. Main thread only.
#include <memory>

#include "engine/application.h"

class AppDelegate final : public engine::Application {
  public:
    AppDelegate() = default;
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    void initSurfaceAttributes(engine::SurfaceAttributes& attrs) override;
    [[nodiscard]] std::vector<std::string> firstPictures() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The music and sound switches: store the switch and set the volume; the music and the
    // effects keep playing either way.
    static void setMusicStatus(float on);
    static void setSoundStatus(float on);
};

namespace shell {

// What a platform's entry point calls: the one application object of the process. The director
// must have its backend, store and audio before the launch runs.
[[nodiscard]] std::unique_ptr<engine::Application> createApplication();

}  // namespace shell
