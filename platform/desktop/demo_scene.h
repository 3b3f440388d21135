#pragma once
// A small scene that shows the engine working until the game's own scenes take over: a token
// that hops about, labels, and a tap that sends the token to the finger.
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/node.h"

namespace demo {

// Writes the demo's picture and font into assetDir; false (with a log line) on failure.
bool prepareAssets(const std::string& assetDir);
std::unique_ptr<engine::Scene> makeScene();

class DemoApplication final : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
