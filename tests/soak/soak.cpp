/*
 * Plays one seeded run from start to end and sums it up in a Report. run() makes a data folder,
 * starts a headless session with the monkey as its command source, and has the watch judge each
 * frame through the driver's callback. A broken invariant ends the session with status 1. A
 * passing run removes its folder; a failing one keeps it, with the replay script beside the game's
 * data.
 */
#include "soak.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/director.h"
#include "invariants.h"
#include "json_writer.h"
#include "run_context.h"
#include "session.h"
#include "state_dump.h"

namespace soak {

namespace {

// Nothing answers here: the ad configuration fails at once, the same way every run.
constexpr const char* kNoServer = "http://127.0.0.1:9";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// Scenes and popups come from sets, so they are listed sorted and once each. "data" stays empty
// unless a folder was kept.
std::string Report::json() const {
    automation::JsonWriter out;
    out.beginObject()
        .member("seed", seed)
        .member("frames", frames)
        .member("status", status)
        .member("taps", counts.taps)
        .member("drags", counts.drags)
        .member("backKeys", counts.backKeys)
        .member("typedBytes", counts.typedBytes)
        .member("erases", counts.erases)
        .member("returns", counts.returns)
        .member("backgrounds", counts.backgrounds)
        .member("autoplays", counts.autoplays);
    out.key("scenes").beginArray();
    for (const std::string& s : scenes) out.value(s);
    out.endArray();
    out.key("popups").beginArray();
    for (const std::string& p : popups) out.value(p);
    out.endArray();
    out.member("fault", fault).member("data", dataDir).endObject();
    return out.take();
}

Report run(uint64_t seed, uint64_t frames, const std::string& parent) {
    Report report;
    report.seed = seed;
    std::string pattern = parent + "/soak-" + std::to_string(seed) + "-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so pattern holds the real path only
    // after this call.
    if (!mkdtemp(pattern.data())) {
        report.status = 1;
        report.fault = "no data folder under " + parent;
        return report;
    }
    const std::string dataDir = pattern;

    automation::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.seed = seed;
    options.server = kNoServer;

    // The monkey draws from a generator of its own with a derived seed. The game gets the plain
    // seed, the same one the replay command names.
    Monkey monkey(automation::deriveSeed(seed, automation::SeedStream::Monkey), frames);
    Watch watch;
    // Returning nothing lets the session go on. The state is dumped here, while the faulty frame
    // still stands.
    automation::RunDriver driver{monkey, [&](const automation::RunContext& ctx) -> std::optional<int> {
        auto f = watch.afterFrame(ctx.paused);
        if (!f) return std::nullopt;
        report.fault = "frame " + std::to_string(engine::director().frameCount()) + ": " + *f;
        writeFile(dataDir + "/state.json", automation::dumpState() + "\n");
        return 1;
    }};
    report.status = automation::runSession(options, &driver);
    report.frames = engine::director().frameCount();
    report.scenes = watch.scenes();
    report.popups = watch.popups();
    report.counts = monkey.counts();

    if (report.status == 0) {
        std::error_code ec;
        // The error code form does not throw, so a folder that cannot be removed does not fail a
        // good run.
        std::filesystem::remove_all(dataDir, ec);
        return report;
    }
    // Covers an end without a broken invariant, such as the monkey's own status 3.
    if (report.fault.empty()) report.fault = "the run ended with status " + std::to_string(report.status);
    report.dataDir = dataDir;
    std::string script = "# soak seed " + std::to_string(seed) + ": " + report.fault +
                         "\n# replay: ludo-ladders --headless --data DIR --seed " +
                         std::to_string(seed) + " --server " + kNoServer +
                         " --script replay.txt\n";
    for (const std::string& line : monkey.lines()) script += line + "\n";
    writeFile(dataDir + "/replay.txt", script);
    return report;
}

}  // namespace soak
