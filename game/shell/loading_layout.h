#pragma once
// The look the splash and loading screens share: background, a bar that fills from the left
// over the given time, and the four-frame loading animation.
#include <string>
#include <vector>

#include "engine/node.h"

namespace shell {

struct LoadingLayout {
    engine::Sprite* barBackground = nullptr;
    engine::ProgressBar* bar = nullptr;
    engine::Sprite* animation = nullptr;
};

// Every picture the layout shows.
std::vector<std::string> loadingPictures();

// Adds the layout to layer and starts the bar and the animation.
LoadingLayout addLoadingLayout(engine::Node& layer, float fillSeconds);

}  // namespace shell
