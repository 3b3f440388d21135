#pragma once
// Touch and key input. Touch points arrive in design units. Every listener gets all touches of an
// event at once. While the global input switch (Director::setInputEnabled) is off, input is
// dropped, not queued.
#include <functional>
#include <string>
#include <vector>

#include "engine/types.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;       // design space
    Vec2 previous;       // location at the previous event of this touch
    Vec2 start;          // where it began
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchListener {
    std::function<void(const std::vector<Touch>&)> began, moved, ended, cancelled;
};

inline constexpr int kKeyBack = 6;

struct KeyListener {
    std::function<void(int keyCode)> released;
    // Hears key releases while the input switch is off too (a back key that must act at any
    // moment); other listeners hear a key only when the switch is on.
    bool whileInputOff = false;
};

}  // namespace engine
