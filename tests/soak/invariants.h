#pragma once
// What must hold after every frame of the game, whatever was touched: the scene stack, the
// stored settings, and in a match scene (through its shell::MatchInspector) the popups, the die,
// the tokens and the ranks. The watch also notes what the run reached, for the report.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/store.h"

namespace soak {

// A stored setting that breaks its type or range, or nothing.
[[nodiscard]] std::optional<std::string> storedSettingFault(
    const std::map<std::string, engine::Store::Entry>& store);

// The first broken invariant of the match scene running now, or nothing (also when none runs).
[[nodiscard]] std::optional<std::string> matchFault();

// The scene stack as the director holds it now.
[[nodiscard]] std::optional<std::string> sceneStackFault();

class Watch {
  public:
    // After a frame: the first invariant broken, or nothing. `paused`: the app is in the
    // background (the clock runs, the game does not).
    std::optional<std::string> afterFrame(bool paused);

    [[nodiscard]] const std::set<std::string>& scenes() const { return scenes_; }
    [[nodiscard]] const std::set<std::string>& popups() const { return popups_; }

  private:
    std::set<std::string> scenes_, popups_;
    // Since when (game time) the input switch has been off, and a pushed scene has covered the
    // stack; -1: it is not.
    double inputOffSince_ = -1, coveredSince_ = -1;
};

// A game that waits this long with input off, or under a pushed scene, is stuck.
inline constexpr double kInputOffLimit = 120;
inline constexpr double kCoveredLimit = 5;

}  // namespace soak
