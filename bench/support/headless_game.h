#pragma once
// The game on the headless backend of a 1080 x 1920 device, drawing every frame as a window
// would (software renderer), with a store in a temporary data folder and a recording host.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/types.h"

namespace bench {

class HeadlessGame {
  public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the scene and steps its first frame.
    void run(std::unique_ptr<engine::Scene> scene);
    static void step(int frames = 1);

  private:
    std::string dataDir_;
    struct Host;
    std::unique_ptr<Host> host_;
};

}  // namespace bench
