/*
 * Takes a run from its parsed options to its exit status. runSession reads the script, prepares
 * the data folder, seeds the random streams and sets up the director with a window or a headless
 * backend. It then installs the trace and the host, launches the application and leaves control to
 * the window loop or to a script player. The order matters: the log needs the folder, the backend
 * needs the content folder, and whether the run is headless must be settled before the clock, ad
 * server and host are chosen.
 */
#include "session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "ads/ad_server.h"
#include "bot.h"
#include "bridge/host.h"
#include "command_source.h"
#include "demo_route.h"
#include "desktop_host.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/system.h"
#include "frame_loop.h"
#include "run_context.h"
#include "script_player.h"
#include "shell/AppDelegate.h"
#include "trace_recorder.h"

namespace automation {

namespace {

// The SplitMix64 step, used as a hash. Each operation can be undone in wrapping 64-bit arithmetic,
// so two different inputs cannot give the same output.
uint64_t splitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

bool readFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // On Linux a folder can be opened like a file and fails only when read, so it is turned away
    // first. A missing path gives false here and is caught by the open below.
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    // An empty file sets the fail bit on s and not on in, so it counts as read, with empty text.
    return !in.bad();
}

double wallClockSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A window run without a script: the engine's loop, with the bot acting at every frame.
void driveBotEveryFrame(Bot& bot) {
    // Each call posts the next one, which keeps the bot going as long as the loop runs. The bot is
    // held by reference and has to outlive that loop.
    engine::director().post([&bot] {
        bot.beforeFrame();
        driveBotEveryFrame(bot);
    });
}

}  // namespace

std::string assetDir() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("LL_ASSET_DIR"); dir && *dir) return dir;
    // Installed: beside the program's prefix; in the build tree: where the build made it.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            (self.parent_path() / LL_INSTALLED_ASSETS).lexically_normal();
        // The manifest decides, not the folder alone. The error code form is used so that a failed
        // lookup falls through to the built-in path and does not throw.
        if (std::filesystem::is_regular_file(installed / "manifest.json", ec))
            return installed.string();
    }
    return LL_ASSET_DIR;
}

uint64_t deriveSeed(uint64_t seed, SeedStream stream) {
    // The stream is mixed before it meets the seed. With a plain XOR of small numbers, seed 1 with
    // stream 2 and seed 2 with stream 1 would both give 3 and share their random numbers. For one
    // seed, different streams get different results.
    return splitMix(seed ^ splitMix(static_cast<uint64_t>(stream)));
}

int runSession(const Options& options, const RunDriver* driver) {
    // The script first: a line that cannot be parsed stops the run before anything happens.
    std::unique_ptr<CommandSource> script;
    if (options.script == "-") {
        script = std::make_unique<StreamScript>(stdin);
    } else if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, text)) {
            std::fprintf(stderr, "ludo-ladders: cannot read the script %s\n",
                         options.script.c_str());
            return 1;
        }
        std::optional<ScriptError> error;
        auto parsed = std::make_unique<ParsedScript>(ParsedScript::parse(text, error));
        if (error) {
            std::fprintf(stderr, "%s\n", error->message().c_str());
            return 2;
        }
        script = std::move(parsed);
    }

    const std::string dataDir = resolveDataDir(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A folder that is already there is no error, so later runs can use the same one.
    if (ec || !std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "ludo-ladders: cannot create the data folder %s: %s\n",
                     dataDir.c_str(), ec ? ec.message().c_str() : "not a folder");
        return 1;
    }
    engine::setLogFile(dataDir + "/log.txt");

    const auto seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Each user of random numbers gets its own seed, so the bot's draws do not shift the shared
    // sequence.
    engine::sharedRandom().seed(deriveSeed(seed, SeedStream::Shared));
    engine::setCRandSalt(deriveSeed(seed, SeedStream::CRandSalt));
    Bot bot(deriveSeed(seed, SeedStream::Bot), options.bot);
    bot.setEnabled(options.autoplay);

    engine::Director& d = engine::director();
    d.setDataDir(dataDir);
    d.setAssetDir(assetDir());
    engine::log("Content from %s", d.assetDir().c_str());
    d.openStore(dataDir + "/store.sqlite");

    const std::unique_ptr<engine::Application> app = shell::createApplication();
    engine::BackendConfig config;
    config.width = options.width;
    config.height = options.height;
    config.assetDir = d.assetDir();
    config.icon = "AppIcon_128.png";
    // The application fills in its surface wishes and first pictures before any backend is made,
    // because both backends are built from this config.
    app->initSurfaceAttributes(config.surface);
    config.firstPictures = app->firstPictures();
    // A driver makes the run headless whatever the options say.
    bool headless = options.headless || driver;
    if (!headless) {
        if (auto window = engine::makeWindowBackend(config)) {
            d.setBackend(std::move(window));
            d.setAudio(engine::makeMixerAudio(d.assetDir()));
        } else {
            std::fprintf(stderr, "ludo-ladders: no window could be opened; running headless\n");
            // Changed here and not just reported, so that the clock, the ad server, the host and
            // the choice of loop below all follow the fallback.
            headless = true;
        }
    }
    if (headless) {
        auto backend = engine::makeHeadlessBackend(config);
        if (!backend) {
            std::fprintf(stderr, "ludo-ladders: the headless backend could not start\n");
            return 1;
        }
        d.setBackend(std::move(backend));
        // Nobody looks at headless frames: they are drawn only for a capture or a screenshot.
        d.setDrawingEnabled(false);
        // Nor does anybody want a browser to open: the link is only logged.
        engine::setUrlOpener([](const std::string& url) {
            engine::log("Automation: the link %s is not opened in a headless run", url.c_str());
            return true;
        });
        d.setAudio(engine::makeRecordingAudio());
        // No wall clock in a headless run that is meant to replay.
        if (options.epoch) {
            d.setEpoch(*options.epoch);
        } else {
            // A seed without an epoch starts at the fixed default time, so two such runs see the
            // same clock. Without a seed the run starts at the present time, and a given epoch
            // wins over both.
            d.setEpoch(options.seed ? kDefaultEpoch : wallClockSeconds());
        }
    } else if (options.epoch) {
        d.setEpoch(*options.epoch);
    }

    // A headless run asks a server only when told to, so it replays the same anywhere.
    ads::setServerBaseUrl(!options.server.empty() ? options.server
                          : headless             ? std::string()
                                                 : ads::builtServerBaseUrl());

    TraceRecorder trace;
    if (!options.trace.empty()) {
        std::string error;
        if (!trace.openFile(options.trace, error)) {
            std::fprintf(stderr, "ludo-ladders: %s\n", error.c_str());
            return 1;
        }
    }
    // Installed ahead of the launch, so that events sent while the application starts can be
    // traced.
    trace.install();

    // Headless, the host records what it is asked and shows nothing, so a run never blocks.
    const std::unique_ptr<bridge::Host> host = desktop::makeHost(headless, !options.offline);
    // The bridge gets a plain pointer; the host stays owned by this function.
    bridge::setCurrentHost(host.get());

    RunContext ctx{*app, trace, bot, stdout};
    int status;
    if (!headless && !script && !driver) {
        if (options.autoplay) driveBotEveryFrame(bot);
        status = engine::runWindowLoop(*app);
    } else if (!app->applicationDidFinishLaunching()) {
        engine::log("The application did not launch");
        status = 1;
    } else {
        std::unique_ptr<CommandSource> demo;
        // Reached with neither script nor driver only when headless, since a window run without
        // them took the first branch. The demo route then supplies the commands.
        if (!script && !driver) demo = std::make_unique<DemoRoute>(ctx, dataDir);
        // A script wins over the driver's commands. The player keeps only a reference to its
        // source, so script and demo have to live until playFrames returns.
        ScriptPlayer player(script ? *script : driver ? driver->commands : *demo, ctx);
        std::function<std::optional<int>()> check;
        // Left empty when the driver has no afterFrame of its own.
        if (driver && driver->afterFrame) check = [&] { return driver->afterFrame(ctx); };
        status = playFrames(player, ctx, headless, check);
    }
    // The trace and the host are locals, so they are detached here, before the return destroys
    // them.
    trace.uninstall();
    bridge::setCurrentHost(nullptr);
    engine::setUrlOpener(nullptr);
    std::fflush(stdout);
    return status;
}

}  // namespace automation
