/*
 * Checks which URLs are handed to the opener and how the system one is started. The first test
 * swaps in a recorder and compares what reaches it. The others restore the default opener and
 * change PATH, so a fake program or none at all is found; both put PATH back before asserting,
 * because it is shared by the whole process.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/system.h"
#include "services_support.h"

namespace {

using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;
using namespace std::chrono_literals;

// Installs itself as the process-wide opener for as long as it lives.
class RecordingOpener {
  public:
    RecordingOpener() {
        // The callback keeps this object's address, which is why copying is deleted.
        engine::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Uninstalled before the list it writes to is destroyed.
    ~RecordingOpener() { engine::setUrlOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    std::vector<std::string> opened;
};

TEST(ServicesSystem, OnlyPlainWebUrlsReachTheOpener) {
    RecordingOpener opener;
    // Covers other schemes, a missing host or slash, spaces and control characters, and text
    // before the scheme.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://a b",
        "",
        "http://",
        "https:/x",
        "ftp://example.com",
        "mailto:a@b.c",
        "http://x\n",
        "http://x\t",
        "http://x\x7f",
        " https://example.com",
        "-https://example.com",
        "xhttp://example.com",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(engine::openUrl(url));
    }
    EXPECT_TRUE(opener.opened.empty());
    const std::vector<std::string> accepted = {
        "https://play.example.com/store/apps/details?id=com.quillfern.x&hl=en",
        "HTTPS://Example.com/",
        "http://127.0.0.1:8080/a#b",
        "hTtP://x.y/%20z",
    };
    for (const auto& url : accepted) EXPECT_TRUE(engine::openUrl(url)) << url;
    // The scheme matches in any letter case, yet the URL is passed on unchanged.
    EXPECT_EQ(opener.opened, accepted);
}

// Children of this process that have exited and were not reaped.
int zombieChildren() {
    int count = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries that are not processes mostly have no stat file and are skipped here.
        if (!std::getline(stat, line)) continue;
        // The command name stands in parentheses and may itself contain spaces or a parenthesis,
        // so parsing starts after the last one. "42 (sh) Z 17" gives state Z and parent 17.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() &&
            state == 'Z')
            ++count;
    }
    closedir(proc);
    return count;
}

TEST(ServicesSystem, SystemOpenerPassesTheUrlAsOneArgumentAndReapsTheChild) {
    TempDir dir;
    const std::string fake = dir.file("xdg-open");
    // The script writes its argument count and first argument to a temporary name, then renames
    // it, so the polling below never sees half a result.
    writeFile(fake,
              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/opened.tmp\"\n"
              "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n");
    chmod(fake.c_str(), 0755);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // Placed in front of the old PATH, which the script still needs for dirname and mv.
    setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
    engine::setUrlOpener(nullptr);

    const std::string url = "https://example.com/$(touch${IFS}pwned)`id`;&&|'\"";
    const bool started = engine::openUrl(url);
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // Waits up to 5 seconds, as the program runs on its own after openUrl returns.
    for (int i = 0; i < 500 && readFile(dir.file("opened")).empty(); ++i)
        std::this_thread::sleep_for(10ms);
    // The leading 1 shows that spaces, quotes and shell characters did not split the URL.
    EXPECT_EQ(readFile(dir.file("opened")), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
    for (int i = 0; i < 500 && zombieChildren() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(ServicesSystem, MissingOpenerProgramIsReportedAsNotStarted) {
    TempDir dir;
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // The folder is empty, so the lookup finds no program.
    setenv("PATH", dir.path().c_str(), 1);
    engine::setUrlOpener(nullptr);
    const bool started = engine::openUrl("https://example.com/");
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(started);
}

}  // namespace
