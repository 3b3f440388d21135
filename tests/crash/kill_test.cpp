// Crash safety of the store: a writer process (the game's own setters and saved-match write)
// is killed with SIGKILL at random moments, over and over on the same data folder. After each
// kill the store must open as it is, and hold every value whose write had returned: the last
// one reported for each key, or for the key of the write under way, that one.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/store.h"
#include "write_plan.h"

namespace {

constexpr uint64_t kSeed = 16;

// LL_KILL_CYCLES asks for a longer run (the figure in docs/reliability.md).
int cycles() {
    const char* asked = std::getenv("LL_KILL_CYCLES");
    return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 150;
}

struct Killed {
    uint64_t lastDone = 0;  // the last write reported, first - 1 when none was
    int status = 0;
};

Killed runAndKill(const std::string& dir, uint64_t first, int delayMicros) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // Its log lines (each saved list as an excerpt) would drown the test's own output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string from = std::to_string(first), seed = std::to_string(kSeed);
        execl(LL_STORE_WRITER, LL_STORE_WRITER, dir.c_str(), seed.c_str(), from.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    kill(pid, SIGKILL);
    Killed k;
    waitpid(pid, &k.status, 0);
    k.lastDone = first - 1;
    std::string reported;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) reported.append(buf, static_cast<size_t>(n));
    close(out[0]);
    // Only whole lines count: a number cut off by the kill was not reported.
    const size_t end = reported.rfind('\n');
    if (end != std::string::npos) {
        const size_t start = reported.rfind('\n', end - 1);
        k.lastDone = std::stoull(reported.substr(start == std::string::npos ? 0 : start + 1));
    }
    return k;
}

TEST(StoreCrash, EveryReturnedWriteSurvivesASigkillAtAnyMoment) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ll-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    const std::string path = dir + "/store.sqlite";

    engine::Random random;
    random.seed(kSeed);
    std::map<std::string, crash::Write> landed;  // by key: the last write that is in the store
    uint64_t next = 1, writes = 0;
    const int total = cycles();
    for (int cycle = 1; cycle <= total; ++cycle) {
        // From before the store is open to well into the writes.
        const Killed k = runAndKill(dir, next, random.uniform(0, 60000));
        ASSERT_TRUE(WIFSIGNALED(k.status)) << "cycle " << cycle << ": the writer ended by itself";
        for (uint64_t n = next; n <= k.lastDone; ++n) {
            crash::Write w = crash::planned(kSeed, n);
            landed[w.key] = std::move(w);
        }
        writes += k.lastDone + 1 - next;
        const crash::Write underWay = crash::planned(kSeed, k.lastDone + 1);

        const engine::Store store(path);
        for (const auto& [key, w] : landed) {
            if (underWay.key == key && crash::holds(store, underWay)) continue;
            ASSERT_TRUE(crash::holds(store, w))
                << "cycle " << cycle << ": lost " << crash::describe(w) << "; under way was "
                << crash::describe(underWay);
        }
        if (crash::holds(store, underWay)) landed[underWay.key] = underWay;
        next = k.lastDone + 2;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos)
            << "the store was moved aside: " << entry.path();
    std::printf("kill cycles %d, writes returned %llu\n", total,
                static_cast<unsigned long long>(writes));
    EXPECT_GT(writes, static_cast<uint64_t>(total));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
