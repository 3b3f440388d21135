// The small pieces everything uses: log lines, trace lines and their JSON, the random generators.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/trace.h"

namespace {

using namespace engine;

// Exercises logging, tracing and the random generators through their process-wide functions. The
// log tests point the file and the observer at places of their own, write, detach them and then
// read back what arrived; this list is static so that observers without captures can reach it, and
// has to be cleared before use. The trace test does the same with a sink and a reset director
// clock. The random tests rely on fixed seeds, so their results repeat from run to run.
std::vector<std::string>& captured() {
    static std::vector<std::string> lines;
    return lines;
}

TEST(CoreLog, LinesGoToTheFileAndTheObserverWhole) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ll-core-log-" + std::to_string(::getpid())))
            .string();
    // Text left from an earlier run would stand in front of the line that is compared at the start
    // of the file.
    std::filesystem::remove(path);
    setLogFile(path);
    captured().clear();
    setLogObserver([](const std::string& line) { captured().push_back(line); });
    log("Key with keycode %d released", 6);
    log("%s", std::string(5000, 'x').c_str());  // longer than any fixed buffer
    // An observer may log itself without deadlocking.
    setLogObserver([](const std::string& line) {
        captured().push_back(line);
        // Only "outer" makes the observer log again, so the nesting ends after one step.
        if (line == "outer") log("inner");
    });
    log("outer");
    // The observer comes off before the checks, so that lines logged by later tests don't land in
    // the list.
    setLogObserver(nullptr);
    setLogFile("");

    // The four are the key line, the long line, "outer" and "inner".
    ASSERT_EQ(captured().size(), 4u);
    EXPECT_EQ(captured()[0], "Key with keycode 6 released");
    EXPECT_EQ(captured()[1].size(), 5000u);
    EXPECT_EQ(captured()[3], "inner");
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The line has 27 characters, and the newline makes 28.
    EXPECT_EQ(text.substr(0, 28), "Key with keycode 6 released\n");
    // The outer line must already be in the file when the observer runs, or the nested one would
    // come first.
    EXPECT_NE(text.find("outer\ninner\n"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(CoreLog, TheFileTurnsOverAtItsLimitKeepingOneOlderFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ll-core-log-turn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "log.txt").string();
    const std::string older = path + ".1";
    const auto size = [](const std::string& p) {
        // file_size throws for a file that doesn't exist, and the older one may be absent, so a
        // missing file counts as 0.
        return std::filesystem::exists(p) ? std::filesystem::file_size(p) : 0;
    };
    // Left over from earlier runs and already past the limit: turned over at once.
    std::ofstream(path) << std::string(kLogFileLimit + 10, 'o');
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // setLogFile looks at it.
    std::ofstream(older) << "oldest";
    setLogFile(path);
    EXPECT_EQ(size(path), 0u);
    // The oversized file has taken the place of the one that said "oldest"; only one generation is
    // kept.
    EXPECT_EQ(size(older), kLogFileLimit + 10);

    const std::string line(999, 'a');
    // Each line takes 4 digits, 999 letters and a newline, 1004 bytes. That many lines pass the
    // limit, so the file must turn over along the way.
    const std::size_t lines = kLogFileLimit / 1000 + 50;
    for (std::size_t i = 0; i < lines; ++i) log("%04zu%s", i, line.c_str());
    log("last");
    setLogFile("");
    EXPECT_LE(size(path), kLogFileLimit);
    EXPECT_LE(size(older), kLogFileLimit);
    // The 5 is "last" with its newline. The sum holds only if the file turned over once, because a
    // second time would drop lines written here.
    EXPECT_EQ(size(path) + size(older), lines * 1004 + 5);  // nothing lost but the oldest file
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(text.ends_with("last\n"));
    std::filesystem::remove_all(dir);
}

TEST(CoreLog, AnExcerptShowsTheStartOfALongTextAndItsSize) {
    struct Case {
        std::string text;
        std::size_t maxChars;
        std::string excerpt;
    };
    const Case cases[] = {
        {"{}", 1000, "{} (2 bytes)"},
        {std::string(1000, 'x'), 1000, std::string(1000, 'x') + " (1000 bytes)"},
        {std::string(1001, 'x'), 1000, std::string(1000, 'x') + "... (1001 bytes)"},
        {"Zoë and more", 3, "Zoë... (13 bytes)"},  // whole characters, counted as characters
        {"", 5, " (0 bytes)"},
    };
    // The limit counts characters but the size counts bytes: "Zoë" is 3 characters in 4 bytes, and
    // the whole text is 13 bytes. The dots appear only when something was cut, at 1001 characters
    // and not at 1000.
    for (const Case& c : cases) EXPECT_EQ(logExcerpt(c.text, c.maxChars), c.excerpt);
}

TEST(CoreTrace, QuotesTextAsValidJson) {
    struct Case {
        std::string raw, quoted;
    };
    const std::vector<Case> cases{
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {std::string("\x01\x1f", 2) + std::string(1, '\0'), R"("\u0001\u001f\u0000")"},
        {"caf\u00e9 \U0001F600", "\"caf\u00e9 \U0001F600\""},
        {"bad \xC3 byte", "\"bad \uFFFD byte\""},
        {"/<>&'", R"("/<>&'")"},
    };
    // Control bytes become escapes, while valid UTF-8 passes through as it is. A lead byte without
    // its continuation is replaced alone, and the space after it survives.
    for (const Case& c : cases) EXPECT_EQ(jsonQuote(c.raw), c.quoted);
}

TEST(CoreTrace, EmitsOneObjectLineWithTheDirectorTime) {
    // Starts the clock at 0, so that 30 frames of a sixtieth of a second give exactly the 0.5
    // expected in the lines.
    director().reset();
    std::vector<std::string> lines;
    trace::emit("unseen");  // no sink: nothing, and no cost beyond a branch
    trace::setSink([&](std::string_view ev, const std::string& line) {
        lines.push_back(std::string(ev) + " " + line);
    });
    EXPECT_TRUE(trace::enabled());
    for (int i = 0; i < 30; ++i) director().stepFrame();
    // add() quotes and escapes text, while addRaw() inserts ready-made JSON, which is why the
    // cells come out as an array and not as a string.
    trace::emit("move", TraceFields()
                            .add("seat", 2)
                            .add("big", 3'000'000'000L)
                            .add("x", 1.25)
                            .add("on", true)
                            .add("name", "A \"B\"")
                            .addRaw("cells", "[1,2,\"h1\"]")
                            .addRaw("none", ""));
    trace::emit("bare");
    // The sink refers to a local vector and must be gone before the test returns.
    trace::setSink(nullptr);
    EXPECT_FALSE(trace::enabled());
    director().reset();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"(move {"t":0.5,"ev":"move","seat":2,"big":3000000000,"x":1.25,"on":true,)"
                        R"("name":"A \"B\"","cells":[1,2,"h1"],"none":null})");
    EXPECT_EQ(lines[1], R"(bare {"t":0.5,"ev":"bare"})");
}

TEST(CoreRandom, UniformIntegersCoverTheirRangeEvenly) {
    Random r;
    r.seed(42);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = r.uniform(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++counts[v];
    }
    // 10000 of each face are expected with a standard deviation of about 91, so 500 is a wide
    // margin.
    for (const auto& [face, n] : counts) EXPECT_NEAR(n, kDraws / 6, 500) << face;
    // The loop above visits only faces that came up; this catches one that never did.
    EXPECT_EQ(counts.size(), 6u);

    EXPECT_EQ(r.uniform(5, 5), 5);
    // Bounds given the wrong way round are taken as the same range.
    const int swapped = r.uniform(9, 7);
    EXPECT_TRUE(swapped >= 7 && swapped <= 9);
    for (int i = 0; i < 100; ++i) {
        // This range holds 2^32 values, one more than a 32-bit unsigned count can express.
        const int wide = r.uniform(INT32_MIN, INT32_MAX);  // the whole range: no overflow
        (void)wide;
        const float f = r.uniform01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST(CoreRandom, SameSeedSameSequence) {
    Random a, b;
    a.seed(7);
    b.seed(7);
    std::vector<int> da, db;
    for (int i = 0; i < 50; ++i) {
        da.push_back(a.uniform(0, 1000));
        db.push_back(b.uniform(0, 1000));
    }
    EXPECT_EQ(da, db);
    b.seed(8);
    std::vector<int> dc;
    for (int i = 0; i < 50; ++i) dc.push_back(b.uniform(0, 1000));
    // Fifty draws from 1001 values make a chance match practically impossible.
    EXPECT_NE(da, dc);
}

TEST(CoreRandom, CStyleGeneratorReplaysWithItsSalt) {
    // Seeds anew on each call, so two calls with equal seed and salt must return the same list.
    const auto draw = [](uint32_t seed) {
        crandSeed(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            const int v = crand();
            EXPECT_GE(v, 0);
            EXPECT_LE(v, kCRandMax);
            out.push_back(v);
        }
        return out;
    };
    // The salt is global state and is set explicitly, so the plain sequence doesn't depend on what
    // ran before.
    setCRandSalt(0);
    const auto plain = draw(1234);
    EXPECT_EQ(draw(1234), plain);
    EXPECT_NE(draw(1235), plain);
    // Seeding inside draw() must leave the salt alone, or the salted list would equal the plain
    // one.
    setCRandSalt(99);
    const auto salted = draw(1234);
    EXPECT_NE(salted, plain);
    EXPECT_EQ(draw(1234), salted);  // the same salt and seed replay exactly
    setCRandSalt(0);
}

}  // namespace
