#pragma once
// The command line of the ludo-ladders program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace automation {

// How the autoplay bot picks among the pulsing tokens.
enum class BotPolicy { Random, MostAdvanced };

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder
    int width = 1080, height = 1920;
    std::optional<uint64_t> seed;
    std::optional<double> epoch;
    std::string script;  // file, "-" for standard input, empty for none
    std::string trace;   // file to append events to, empty for none
    bool autoplay = false;
    BotPolicy bot = BotPolicy::Random;
    std::string server;  // ad-configuration server base URL, empty: the build setting
    bool offline = false;  // headless: the host answers "isConnected" with false
    bool help = false, version = false;
};

struct ParsedCommandLine {
    Options options;
    std::string error;  // non-empty: a bad command line (exit status 2)
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
// The usage text printed by --help.
const char* usageText();

// The writable folder, as a full path: dataDir when given (relative to the working folder),
// else $XDG_DATA_HOME/ludo-ladders, else ~/.local/share/ludo-ladders.
std::string resolveDataDir(const std::string& dataDir);

}  // namespace automation
