#pragma once
// One seeded soak run of the whole game in this process: the real launch, headless, under the
// virtual clock, played by the monkey for a number of frames with the invariants checked after
// every frame. On a broken invariant it keeps the data folder and writes there the monkey's
// commands as a script that replays the run with the real program, and the state at that frame.
#include <cstdint>
#include <set>
#include <string>

#include "monkey.h"

namespace soak {

struct Report {
    uint64_t seed = 0;
    uint64_t frames = 0;   // frames played
    int status = 0;        // 0: every invariant held to the end
    std::string fault;     // the broken invariant, with the frame
    std::string dataDir;   // kept when the run failed
    MonkeyCounts counts;
    std::set<std::string> scenes, popups;
    // One line of JSON: seed, frames, status, counts, scenes and popups reached, fault.
    [[nodiscard]] std::string json() const;
};

// Runs in a fresh data folder under `parent` (removed afterwards unless the run failed).
Report run(uint64_t seed, uint64_t frames, const std::string& parent);

}  // namespace soak
