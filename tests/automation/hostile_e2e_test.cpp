// The real program where the machine works against it: a full or read-only data folder (a
// small tmpfs in a mount namespace of its own), a missing picture, a font that does not load,
// no audio device, no display. It keeps running, says what is wrong in one log line, and loses
// nothing that was stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace e2e {
namespace {

// To a four-player match, played a while by the bot, then saved from the quit popup: a setting
// changed by Play and a saved match written when the app goes to the background.
const std::string kPlayAndSave = std::string(kToTheSetup) +
    "tapon button_4player.png\n"
    "wait 0.5\n"
    "tapon MN_play.png\n"
    "wait 3\n"
    "autoplay on\n"
    "wait 15\n"
    "autoplay off\n"
    "wait 3\n"
    "key back\n"
    "wait 1.2\n"
    "tapon removeplayer_yes.png\n"
    "wait 1.2\n"
    "tapon removeplayer_yes.png\n"
    "wait 3\n"
    "background\n"
    "foreground\n"
    "dump state\n";

constexpr const char* kToTheMenu = "wait 5.5\ndump state\n";

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The last state dump of a run.
struct LastState {
    std::string scene;
    size_t saved = 0;
};
LastState lastState(const Outcome& run) {
    const auto lines = run.lines();
    if (lines.empty() || !lines.back().HasMember("saved")) return {};
    return {lines.back()["scene"].GetString(), lines.back()["saved"].Size()};
}

bool namespacesWork(const Sandbox& box) {
    return box.runCommand({"unshare", "-rm", "sh", "-c", "mount -t tmpfs tmpfs /mnt"}).status == 0;
}

// Runs `steps` in a mount namespace of its own, with "data" a tmpfs of `size`; every ludo in
// the steps is the program, headless, seeded, on that folder, with the script file named.
Outcome inTmpfs(const Sandbox& box, const std::string& size, const std::string& steps) {
    const std::string program = std::string(LL_PROGRAM) + " --headless --seed 1 --data data";
    std::string sh = "mkdir -p data && mount -t tmpfs -o size=" + size + " tmpfs data || exit 90\n"
                     "ludo() { " + program + " --script \"$1\"; }\n" + steps;
    return box.runCommand({"unshare", "-rm", "sh", "-c", sh});
}

TEST(Hostile, AFullDataFolderFromTheStartKeepsTheGameGoingInMemory) {
    Sandbox box;
    if (!namespacesWork(box)) GTEST_SKIP() << "no mount namespaces here (unshare -rm)";
    box.write("play.txt", kPlayAndSave);
    const Outcome r = inTmpfs(box, "64k",
                              "dd if=/dev/zero of=data/filler bs=1k count=100 2>/dev/null\n"
                              "ludo play.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, "Store: "), 1) << r.err;
    EXPECT_EQ(occurrences(r.err, "keeping settings in memory for this run"), 1);
    // The match was saved, in memory, and the run went on to the setup screen.
    const LastState s = lastState(r);
    EXPECT_EQ(s.scene, "LevelScreen_multiplayer");
    EXPECT_EQ(s.saved, 1u);
}

// A store written while there was room, then the folder full or read-only at the next start:
// the stored match and settings are read, nothing is moved aside, and once the folder is
// writable again everything is there as it was.
TEST(Hostile, AFullOrReadOnlyFolderAtLaunchReadsTheStoreAndLosesNothing) {
    struct Case {
        const char* name;
        const char* spoil;  // shell steps between the runs
        const char* mend;
        const char* says;
    };
    const Case cases[] = {
        {"full", "dd if=/dev/zero of=data/filler bs=1k count=9000 2>/dev/null\n",
         "rm data/filler\n", "Store: cannot write"},
        {"read-only", "mount -o remount,ro data\n", "mount -o remount,rw data\n",
         "Store: cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        if (!namespacesWork(box)) GTEST_SKIP() << "no mount namespaces here (unshare -rm)";
        box.write("play.txt", kPlayAndSave);
        box.write("menu.txt", kToTheMenu);
        // Room for the store's write-ahead log, which grows to a few MB before it is folded in.
        const Outcome r = inTmpfs(box, "8m",
                                  std::string("ludo play.txt 2>/dev/null || exit 91\n") +
                                      c.spoil + "ludo menu.txt 2>spoilt.txt || exit 92\n" +
                                      c.mend + "ludo menu.txt 2>/dev/null || exit 93\n"
                                      "ls data > files.txt\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = r.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["saved"].Size(), 1u);
        EXPECT_EQ(lines[1]["saved"].Size(), 1u) << "the stored match is not read";
        EXPECT_EQ(lines[2]["saved"].Size(), 1u) << "the stored match is lost";
        const std::string spoilt = box.read("spoilt.txt");
        EXPECT_EQ(occurrences(spoilt, c.says), 1) << spoilt;
        EXPECT_EQ(occurrences(spoilt, "moved to"), 0) << spoilt;
        EXPECT_EQ(occurrences(box.read("files.txt"), ".corrupt-"), 0) << box.read("files.txt");
    }
}

// The generated content with one file left out or spoilt, by symbolic links to the rest.
// The double-density set in "2x" loses or spoils the same file.
std::string contentWithout(const Sandbox& box, const std::string& file, bool spoil) {
    for (const std::string sub : {"", "/2x"}) {
        const std::filesystem::path from = std::string(LL_ASSET_DIR) + sub;
        if (!std::filesystem::is_directory(from)) continue;
        const std::string dir = box.path("assets" + sub);
        std::filesystem::create_directory(dir);
        for (const auto& e : std::filesystem::directory_iterator(from)) {
            const std::string name = e.path().filename().string();
            if (name == file || name == "2x") continue;
            std::filesystem::create_symlink(e.path(), dir + "/" + name);
        }
        if (spoil) box.write("assets" + sub + "/" + file, "not a font at all");
    }
    return box.path("assets");
}

TEST(Hostile, AMissingPictureOrABrokenFontIsOneLogLineAndTheGameGoesOn) {
    struct Case {
        const char* file;
        bool spoil;
        const char* says;
    };
    const Case cases[] = {
        {"MN_play.png", false, "MN_play.png cannot be loaded"},
        {"arial.ttf", true, "Font arial.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Sandbox box;
        const std::string assets = contentWithout(box, c.file, c.spoil);
        box.write("play.txt", kPlayAndSave);
        const Outcome r = box.runCommand({"env", "LL_ASSET_DIR=" + assets, LL_PROGRAM, "--headless",
                                          "--seed", "1", "--data", "data", "--script", "play.txt"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(occurrences(r.err, c.says), 1) << r.err;
        const LastState s = lastState(r);
        EXPECT_EQ(s.scene, "LevelScreen_multiplayer");
        EXPECT_EQ(s.saved, 1u);
    }
}

TEST(Hostile, NoAudioDevicePlaysSilentlyInTheWindow) {
    Sandbox box;
    box.write("menu.txt", "wait 5.5\ntapon MN_play.png\nwait 2\ndump state\n");
    const Outcome r =
        box.runCommand({"env", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=no-such-device",
                        LL_PROGRAM, "--seed", "1", "--data", "data", "--script", "menu.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, "playing silently"), 1) << r.err;
    EXPECT_EQ(lastState(r).scene, "GameSelection");
}

TEST(Hostile, NoDisplaySaysSoAndRunsHeadless) {
    Sandbox box;
    box.write("menu.txt", "wait 5.5\ntapon MN_play.png\nwait 2\ndump state\n");
    const Outcome r = box.runCommand({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                      "SDL_VIDEODRIVER=x11", LL_PROGRAM, "--seed", "1", "--data",
                                      "data", "--script", "menu.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.err, "no window could be opened; running headless"), 1) << r.err;
    EXPECT_EQ(lastState(r).scene, "GameSelection");
}

}  // namespace
}  // namespace e2e
