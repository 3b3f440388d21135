/*
 * Turns the command line into options and works out the folder the game writes to. Parsing goes
 * from left to right and stops at the first problem, which it reports as text in the result and
 * not by throwing or exiting. Each value is checked in full before it is stored, so trailing
 * characters are an error. The data folder is resolved separately, from the option, the
 * environment or the working folder, and made absolute where possible.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace automation {

namespace {

constexpr int kLargestWindow = 16384;

// Accepts "1080x1920" but not "1080x", "1080x1920x2" or "0x5". The numbers go into locals first,
// so w and h keep their defaults on failure.
bool parseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const std::string_view ws = text.substr(0, x), hs = text.substr(x + 1);
    int a = 0, b = 0;
    const auto ra = std::from_chars(ws.data(), ws.data() + ws.size(), a);
    const auto rb = std::from_chars(hs.data(), hs.data() + hs.size(), b);
    if (ws.empty() || hs.empty() || ra.ec != std::errc() || ra.ptr != ws.data() + ws.size() ||
        rb.ec != std::errc() || rb.ptr != hs.data() + hs.size())
        return false;
    if (a < 1 || b < 1 || a > kLargestWindow || b > kLargestWindow) return false;
    w = a;
    h = b;
    return true;
}

// from_chars takes no sign for an unsigned type and reports overflow, so "-1" and 2^64 both fail.
// out may already be changed when the result is false, so callers pass a temporary.
bool parseUnsigned(std::string_view text, uint64_t& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Fractions, exponents and negative values pass: "1.5e3" gives 1500. The words inf and nan, and
// values too large for a double, are refused as not finite.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Only a plain http(s) base URL: it ends up in requests, never in a shell.
bool isServerUrl(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    // Something must follow the scheme, which is 8 characters long with the s and 7 without. The
    // scheme test runs first, so url[4] exists.
    if (!scheme || url.size() <= (url[4] == 's' ? 8u : 7u)) return false;
    // Spaces, control characters and DEL are refused. The cast keeps bytes above 0x7f from turning
    // negative and being taken for control characters.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: ludo-ladders [--headless] [--data DIR] [--window WxH] [--seed N]\n"
           "                    [--epoch SECONDS] [--script FILE] [--trace FILE] [--autoplay]\n"
           "                    [--bot POLICY] [--server URL] [--offline] [--help] [--version]\n"
           "\n"
           "  --headless         no window and no audio device; a virtual clock at 60 frames a\n"
           "                     second, as fast as the machine allows\n"
           "  --data DIR         the writable folder (store, Saved_Image.png, log.txt)\n"
           "  --window WxH       window size, or the simulated device when headless (1080x1920)\n"
           "  --seed N           seeds the random generators for an exact replay\n"
           "  --epoch SECONDS    calendar time (Unix seconds) at which the headless clock starts\n"
           "  --script FILE      run the commands of FILE, or of standard input with -\n"
           "  --trace FILE       append one JSON line for every game event\n"
           "  --autoplay         a bot plays every seat a person would play\n"
           "  --bot POLICY       how the bot picks a token: random (any pulsing one, the\n"
           "                     default) or advanced (the one furthest along its way)\n"
           "  --server URL       base URL of the ad-configuration server\n"
           "  --offline          headless: the device reads as offline (online without it); the\n"
           "                     machine's own network is never looked at\n"
           "  --help, --version  print this text or the version and exit\n"
           "\n"
           "Exit status: 0 after a finished run, 2 for a bad command line or script line, 1 for\n"
           "any other failure.\n";
}

// An empty error is the sign of success; after a failure the options hold whatever was read before
// it. When an option is repeated, the last one wins.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    Options& o = out.options;
    auto fail = [&out](std::string message) {
        out.error = std::move(message);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options that take a value: "--name value" or "--name=value".
        std::string name = a, value;
        bool inlineValue = false;
        // Splits at the first equals sign only, so "--data=a=b" gives the value "a=b". A
        // single-dash argument is never split.
        if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // Moves i past the value, so the main loop does not read it as an option. The next
        // argument is taken as it is, even with a leading dash, which is how "--script -" reaches
        // standard input.
        auto takeValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        const bool flag = name == "--headless" || name == "--autoplay" || name == "--help" ||
                          name == "-h" || name == "--version" ||
                          name == "--offline";
        if (flag) {
            if (inlineValue) return fail(name + " takes no value");
            if (name == "--headless") o.headless = true;
            if (name == "--autoplay") o.autoplay = true;
            if (name == "--help" || name == "-h") o.help = true;
            if (name == "--version") o.version = true;
            if (name == "--offline") o.offline = true;
            continue;
        }
        const bool known = name == "--data" || name == "--window" || name == "--seed" ||
                           name == "--epoch" || name == "--script" || name == "--trace" ||
                           name == "--server" || name == "--bot";
        // Plain words land here too, since the program takes no positional arguments. The message
        // shows the argument as typed, with any inline value.
        if (!known) return fail("unknown option " + a);
        // "--seed=" passes this test with an empty value; the checks for each option below refuse
        // it.
        if (!takeValue()) return fail(name + " needs a value");
        if (name == "--data") {
            if (value.empty()) return fail("--data needs a folder");
            o.dataDir = value;
        } else if (name == "--window") {
            if (!parseSize(value, o.width, o.height))
                return fail("--window wants WxH in pixels (1 to 16384 each), not " + value);
        } else if (name == "--seed") {
            uint64_t s = 0;
            if (!parseUnsigned(value, s))
                return fail("--seed wants a whole number from 0 to 2^64-1, not " + value);
            o.seed = s;
        } else if (name == "--epoch") {
            double e = 0;
            if (!parseSeconds(value, e)) return fail("--epoch wants Unix seconds, not " + value);
            o.epoch = e;
        } else if (name == "--script") {
            if (value.empty()) return fail("--script needs a file or -");
            o.script = value;
        } else if (name == "--trace") {
            if (value.empty()) return fail("--trace needs a file");
            o.trace = value;
        } else if (name == "--bot") {
            if (value == "random") {
                o.bot = BotPolicy::Random;
            } else if (value == "advanced") {
                o.bot = BotPolicy::MostAdvanced;
            } else {
                return fail("--bot wants random or advanced, not " + value);
            }
        } else if (name == "--server") {
            if (!isServerUrl(value))
                return fail("--server wants an http:// or https:// URL, not " + value);
            o.server = value;
        }
    }
    return out;
}

namespace {

// The order is the option, XDG_DATA_HOME, HOME, then a folder under the working folder. An empty
// variable counts as unset.
std::string chosenDataDir(const std::string& dataDir) {
    if (!dataDir.empty()) return dataDir;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/ludo-ladders";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ludo-ladders";
    return "ludo-ladders";
}

}  // namespace

std::string resolveDataDir(const std::string& dataDir) {
    // Paths made from it reach the host (the shared picture), which has no working folder of ours.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(chosenDataDir(dataDir), ec);
    if (ec) return chosenDataDir(dataDir);
    // Resolves links in the part of the path that exists and keeps the rest, so the folder need
    // not have been created yet. If that fails, the absolute path is only tidied as text.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(full, ec);
    return ec ? full.lexically_normal().string() : resolved.string();
}

}  // namespace automation
