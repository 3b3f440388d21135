#pragma once
// Stands in for a screen that is not built yet: it shows the screen's class name and does what
// that screen does on the back key, so every path through the menus stays walkable.
#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"

namespace shell {

class PlaceholderScreen final : public engine::LayerColor {
  public:
    // Dumps and traces name the scene by the screen it stands for; the layer's name says it is
    // a placeholder.
    static std::unique_ptr<engine::Scene> createScene(const std::string& screen,
                                                      std::function<void()> onBack);
    PlaceholderScreen(const std::string& screen, std::function<void()> onBack);

  private:
    std::function<void()> onBack_;
};

}  // namespace shell
