#pragma once
// setToucheOff / setToucheOn of every match scene, over the engine's one input switch: off for
// `delay` seconds means off now and on again once, after the delay, replacing any earlier
// pending re-enable. The re-enable is a timer of `owner`, so it ends with the scene.
#include "engine/director.h"
#include "engine/node.h"

namespace ludo {

inline constexpr const char* kTouchOnKey = "setToucheOn";

inline void touchesOn() {
    engine::director().setInputEnabled(true);
}

inline void touchesOff(engine::Node& owner, float delay) {
    engine::director().setInputEnabled(false);
    if (delay == 0) return;
    owner.unschedule(kTouchOnKey);
    owner.scheduleOnce(touchesOn, delay, kTouchOnKey);
}

}  // namespace ludo
