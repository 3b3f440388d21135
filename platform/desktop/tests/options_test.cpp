/*
 * Checks the path from program arguments to settings: parsing the command line, choosing the data
 * folder and deriving random seeds. The parser reports a bad line through its error text, which is
 * empty on success, so the tests look at that before they trust the options. The folder tests
 * depend on the process environment and the current directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "session.h"

namespace automation {
namespace {

TEST(CommandLine, EveryOptionWithItsValue) {
    const ParsedCommandLine p =
        parseCommandLine({"--headless", "--data", "/tmp/d", "--window", "720x1280", "--seed", "42",
                          "--epoch", "1700000000.5", "--script=-", "--trace", "t.jsonl",
                          "--autoplay", "--bot", "advanced", "--server", "http://127.0.0.1:8080",
                          "--offline"});
    // ASSERT, because the options mean nothing after a failed parse and the epoch below is read
    // without checking that it is there.
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_DOUBLE_EQ(*o.epoch, 1700000000.5);
    // The script was given as --script=- and the others as two arguments, so both ways of passing
    // a value are covered. A lone dash is a value here, not an option.
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.bot, BotPolicy::MostAdvanced);
    EXPECT_EQ(o.server, "http://127.0.0.1:8080");
    EXPECT_TRUE(o.offline);
}

TEST(CommandLine, Defaults) {
    const ParsedCommandLine p = parseCommandLine({});
    ASSERT_EQ(p.error, "");
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.width, 1080);
    EXPECT_EQ(p.options.height, 1920);
    // Seed and epoch stay empty when not given, so "not given" can be told apart from a given 0.
    EXPECT_FALSE(p.options.seed);
    EXPECT_FALSE(p.options.epoch);
    EXPECT_EQ(p.options.bot, BotPolicy::Random);
    EXPECT_EQ(parseCommandLine({"--bot=random"}).options.bot, BotPolicy::Random);
    EXPECT_FALSE(p.options.offline);
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
}

TEST(CommandLine, BadCommandLinesAreRefused) {
    // Besides unknown options and missing values, these cover numbers that are only partly read
    // (12abc, 10x10x10), sizes of zero, below zero or too large, a seed beyond 64 bits, an
    // infinite epoch, an empty value after =, a value for a switch that takes none, and servers
    // that are not http or https, have no host or contain a blank.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"headless"},
        {"--data"},
        {"--window", "1080"},
        {"--window", "0x100"},
        {"--window", "100x-5"},
        {"--window", "99999x100"},
        {"--window", "10x10x10"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--seed", "99999999999999999999999"},
        {"--epoch", "soon"},
        {"--epoch", "inf"},
        {"--script"},
        {"--trace="},
        {"--server", "ftp://x"},
        {"--server", "https://"},
        {"--server", "https://a b"},
        {"--server", "file:///etc/passwd"},
        {"--headless=1"},
        {"--bot"},
        {"--bot", "smart"},
        {"--offline=yes"},
    };
    for (const auto& args : bad) {
        const ParsedCommandLine p = parseCommandLine(args);
        EXPECT_NE(p.error, "") << args.front() << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(DataFolder, CommandLineThenXdgThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Copies, because the pointers from getenv may no longer hold the old text once setenv has
    // changed the variable.
    const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";

    EXPECT_EQ(resolveDataDir("/given"), "/given");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(resolveDataDir(""), "/xdg/ludo-ladders");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(resolveDataDir(""), "/home/u/.local/share/ludo-ladders");
    // A missing variable and the relative one above lead to the same folder under HOME.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(resolveDataDir(""), "/home/u/.local/share/ludo-ladders");

    // If the variable was not set at the start, the unsetenv above has already put that back. The
    // checks use EXPECT, so a failed one does not skip these lines.
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (home) setenv("HOME", savedHome.c_str(), 1);
}

TEST(DataFolder, AGivenFolderBecomesAFullPath) {
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    // The empty part added in the second case gives the path a trailing slash. Without it the
    // comparison would fail, since a path with and one without that slash are different to
    // std::filesystem.
    const std::vector<std::pair<std::string, fs::path>> cases = {
        {"data", here / "data"},
        {"./a/../data/", here / "data" / ""},
        {"/abs/x", "/abs/x"},
    };
    for (const auto& [given, full] : cases) {
        const std::string got = resolveDataDir(given);
        EXPECT_TRUE(fs::path(got).is_absolute()) << given;
        // Both sides are normalised first, so the result may still contain "./a/.."; what it must
        // be is absolute and the same place.
        EXPECT_EQ(fs::path(got).lexically_normal(), full.lexically_normal()) << given;
    }
}

// One seed has to give different values for the three streams, or two generators would run in
// step. It also has to give the same value each time, so that a run can be repeated.
TEST(Seeds, EachStreamGetsItsOwnDerivation) {
    const uint64_t s = 7;
    const uint64_t shared = deriveSeed(s, SeedStream::Shared);
    const uint64_t salt = deriveSeed(s, SeedStream::CRandSalt);
    const uint64_t bot = deriveSeed(s, SeedStream::Bot);
    EXPECT_NE(shared, salt);
    EXPECT_NE(shared, bot);
    EXPECT_NE(salt, bot);
    EXPECT_EQ(shared, deriveSeed(7, SeedStream::Shared));
    EXPECT_NE(shared, deriveSeed(8, SeedStream::Shared));
}

}  // namespace
}  // namespace automation
