#pragma once
// One run of the program as the command line asks: sets up the data folder, the random
// generators, the calendar, the director's services and backend, the trace, then plays the
// window loop, a script or the built-in demo. Returns the exit status.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "options.h"

namespace automation {

class CommandSource;
struct RunContext;

// What plays a headless run in place of a script or the demo (the soak's monkey): its commands,
// and a check after every frame whose value ends the run with that exit status.
struct RunDriver {
    CommandSource& commands;
    std::function<std::optional<int>(const RunContext&)> afterFrame;
};

int runSession(const Options& options, const RunDriver* driver = nullptr);

// Different fixed derivations of one seed: the game's shared generator, the C-style salt, the
// bot's own generator and the soak's monkey never share a stream.
enum class SeedStream : uint64_t { Shared = 1, CRandSalt = 2, Bot = 3, Monkey = 4 };
uint64_t deriveSeed(uint64_t seed, SeedStream stream);

// Where the generated pictures, sounds and fonts are: $LL_ASSET_DIR, else the build's folder.
std::string assetDir();

// The calendar at which a headless run starts when --seed is given without --epoch:
// 2024-01-01 00:00:00 UTC.
inline constexpr double kDefaultEpoch = 1704067200;

}  // namespace automation
