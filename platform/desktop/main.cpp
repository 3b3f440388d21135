// The desktop host. Until the game's scenes exist it shows the engine's demo scene: in a window
// when there is a display, otherwise headless, writing a screenshot.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "demo_scene.h"
#include "engine/application.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {

std::string dataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/ludo-ladders";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ludo-ladders";
    return (std::filesystem::temp_directory_path() / "ludo-ladders").string();
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--headless") {
            headless = true;
        } else {
            std::fprintf(stderr, "usage: ludo-ladders [--headless]\n");
            return 2;
        }
    }
    using namespace engine;
    const std::string data = dataFolder();
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    setLogFile(data + "/log.txt");
    Director& d = director();
    d.setDataDir(data);
    d.setAssetDir(data + "/demo");
    if (!demo::prepareAssets(d.assetDir())) return 1;

    BackendConfig config;
    config.assetDir = d.assetDir();
    demo::DemoApplication app;
    if (!headless && hasDisplay()) {
        if (auto window = makeWindowBackend(config)) {
            d.setBackend(std::move(window));
            return runWindowLoop(app);
        }
        std::fprintf(stderr, "No window could be opened; running the headless demo instead.\n");
    }
    auto backend = makeHeadlessBackend(config);
    if (!backend) return 1;
    d.setBackend(std::move(backend));
    return demo::runHeadless(app);
}
