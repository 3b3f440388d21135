// The configuration request against a real HTTP server on 127.0.0.1 that the test starts: what
// is sent, what each answer leaves in the store and in the log.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads_support.h"

namespace ads_test {
namespace {

using services_test::LocalServer;
using services_test::TempDir;

// Records each request in requests.txt and answers what answer.txt says: the status, the delay
// in seconds and the body in hex, one a line.
constexpr const char* kAdServer = R"PY(
import http.server, os, sys, time

folder = sys.argv[1]

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with open(os.path.join(folder, "requests.txt"), "ab") as f:
            f.write(b"%s %s %s\n" % (self.command.encode(), self.path.encode(), body))
        with open(os.path.join(folder, "answer.txt")) as f:
            status, delay, data = (f.read().split("\n") + ["", "", ""])[:3]
        time.sleep(float(delay))
        data = bytes.fromhex(data)
        self.send_response(int(status))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// What a mediator holds after its first launch on an empty store. The tests compare with these two
// lists when an answer leaves a list out or cannot be used; the rewarded sequence has no such list
// because its default is empty.
const std::vector<std::string> kDefaultBanner = {"ADMOB", "FACEBOOK", "APPLOVIN", "STARTAPP"};
const std::vector<std::string> kDefaultIntertial = {"ADMOB", "FACEBOOK", "UNITY", "APPLOVIN",
                                                    "STARTAPP"};

// The lists hold 2, 3 and 1 entries against defaults of 5, 4 and 0, so a count left over from the
// defaults would show. adTimer is text, not a number, and the rewarded list is named
// rewardedAdSequence here but rewardAdSequence in the store.
const std::string kFullAnswer = R"({"status":1,"message":"ok","ads":{"id":"7",
  "game_name":"Ludo","package_name":"com.quillfern.brindlemark.snakeandladders","adTimer":"40",
  "intertialAdSequence":[{"ad_name":"UNITY","ad_id":"u"},{"ad_name":"ADMOB","ad_id":"a"}],
  "bannerAdSequence":[{"ad_name":"STARTAPP","ad_id":"s"},{"ad_name":"ADMOB","ad_id":"a"},
                      {"ad_name":"KIDOZ","ad_id":"k"}],
  "rewardedAdSequence":[{"ad_name":"FACEBOOK","ad_id":"f"}]}})";

// Gives each test its own server process and folder. The folder is the only channel between them:
// answer() writes what the server is to say, requests() reads back what it was asked. The tests
// then build a mediator on server() and look at its fields, the store and the log.
class AdConfigTest : public AdTest {
  protected:
    // The server gets the folder as its first argument and picks a free port itself. Port 0 means
    // that it never reported one, and going on would turn each later check into a misleading
    // failure.
    void SetUp() override {
        AdTest::SetUp();
        server_ = std::make_unique<LocalServer>(dir_, kAdServer, std::vector{dir_.path()});
        ASSERT_NE(server_->port(), 0) << "the local server did not start";
    }
    // The base tears down while the server still runs; the server then stops before the folder it
    // reads and writes goes with the fixture.
    void TearDown() override {
        AdTest::TearDown();
        server_.reset();
    }

    // Sets the answer to each request from now on, until the next call. The body goes over in hex
    // because the server splits the file at line ends: zero bytes, newlines and bytes that are no
    // valid text arrive unchanged.
    void answer(int status, const std::string& body, double delay = 0) {
        static const char* const hex = "0123456789abcdef";
        std::string encoded;
        // The byte must be unsigned: 0xff gives 15 and 15, so "ff", while a negative char would
        // index before the digits. '{' is 0x7b and becomes "7b".
        for (const unsigned char c : body) {
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a request can be made. An empty body leaves the third line empty, which the server
        // decodes to no bytes.
        std::ofstream(dir_.file("answer.txt"), std::ios::trunc)
            << status << "\n" << delay << "\n" << encoded;
    }
    [[nodiscard]] std::string server() const { return server_->url("http", ""); }
    // One line for each request: method, path and body, parted by spaces. Before the first request
    // there is no file, and the result is empty.
    [[nodiscard]] std::vector<std::string> requests() const {
        std::ifstream in(dir_.file("requests.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Lines logged since the log was last cleared, in order. The label must match the log's own
    // spelling, such as "Intertial".
    [[nodiscard]] std::vector<std::string> sequenceLog(const std::string& label) const {
        std::vector<std::string> lines;
        for (const std::string& line : log.containing(label + " Ad Sequence ")) lines.push_back(line);
        return lines;
    }

    // Declared before the server so that it is destroyed after it.
    TempDir dir_;
    std::unique_ptr<LocalServer> server_;
};

// Follows one good answer through all the places it reaches: the fields, the store, the log and
// then a second launch.
TEST_F(AdConfigTest, AFullAnswerReplacesAndStoresEverySequence) {
    answer(200, kFullAnswer);
    // The slash added here must not show up twice in the path of the request below.
    ads::AdNetwork& m = build(server() + "/");

    // Comparing the whole list also proves that a launch asks just once.
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "POST /advertisement/ads/list "
                              "platform=Android&package_name=com.quillfern.brindlemark.snakeandladders"}));
    // The order of the answer is kept, and KIDOZ is taken although the defaults do not name it.
    EXPECT_EQ(m.bannerAdSequence, (std::vector<std::string>{"STARTAPP", "ADMOB", "KIDOZ"}));
    EXPECT_EQ(m.intertialAdSequence, (std::vector<std::string>{"UNITY", "ADMOB"}));
    EXPECT_EQ(m.rewardAdSequence, (std::vector<std::string>{"FACEBOOK"}));
    EXPECT_EQ(m.AD_SHOW_COUNTER, 40);

    const auto stored = storedValues();
    EXPECT_EQ(stored.at("AD_SHOW_COUNTER"), "40");
    EXPECT_EQ(stored.at("bannerAdSequence_counter"), "3");
    // Stored entries count from 1 and logged ones from 0: KIDOZ is bannerAdSequence_3 here and
    // "Banner Ad Sequence 2" in the log.
    EXPECT_EQ(stored.at("bannerAdSequence_3"), "KIDOZ");
    EXPECT_EQ(stored.at("intertialAdSequence_counter"), "2");
    EXPECT_EQ(stored.at("intertialAdSequence_1"), "UNITY");
    // Entries of the longer defaults beyond the new count stay, and are not read.
    EXPECT_EQ(stored.at("intertialAdSequence_5"), "STARTAPP");
    EXPECT_EQ(stored.at("rewardAdSequence_counter"), "1");
    EXPECT_EQ(stored.at("rewardAdSequence_1"), "FACEBOOK");

    EXPECT_EQ(log.containing("Succeeded").size(), 1u);
    EXPECT_EQ(sequenceLog("Banner"),
              (std::vector<std::string>{"Banner Ad Sequence 0 : STARTAPP",
                                        "Banner Ad Sequence 1 : ADMOB",
                                        "Banner Ad Sequence 2 : KIDOZ"}));
    EXPECT_EQ(sequenceLog("Intertial"),
              (std::vector<std::string>{"Intertial Ad Sequence 0 : UNITY",
                                        "Intertial Ad Sequence 1 : ADMOB"}));
    EXPECT_EQ(sequenceLog("Reward"), (std::vector<std::string>{"Reward Ad Sequence 0 : FACEBOOK"}));
    EXPECT_EQ(log.containing("AdCounter : ").back(), "AdCounter : 40");
    EXPECT_TRUE(log.containing("127.0.0.1").empty()) << "the server is never logged";

    // The next launch reads them from the store, even with no server to ask.
    const std::vector<std::string> banner = m.bannerAdSequence;
    ads::AdNetwork& next = build();
    EXPECT_EQ(next.bannerAdSequence, banner);
    EXPECT_EQ(next.intertialAdSequence, (std::vector<std::string>{"UNITY", "ADMOB"}));
    EXPECT_EQ(next.rewardAdSequence, (std::vector<std::string>{"FACEBOOK"}));
    EXPECT_EQ(next.AD_SHOW_COUNTER, 40);
}

// Each case starts from an empty store, so "what was loaded" means the defaults: four banner
// names, five full-screen names and no rewarded ones. A missing list and an empty list differ: the
// first keeps the defaults, the second replaces them with nothing.
TEST_F(AdConfigTest, MissingFieldsTakeTheirDefaultsAndMissingListsKeepWhatWasLoaded) {
    struct Case {
        const char* name;
        std::string ads;  // the "ads" object
        std::vector<std::string> banner, intertial, reward;
        int counter;
    };
    // Pieces of JSON without braces, so that the cases can join them with commas and leave out one
    // at a time.
    const std::string banner = R"("bannerAdSequence":[{"ad_name":"KIDOZ"}])";
    const std::string intertial = R"("intertialAdSequence":[{"ad_name":"UNITY"}])";
    const std::string reward = R"("rewardedAdSequence":[{"ad_name":"APPLOVIN"}])";
    // adTimer has three outcomes: text with a number gives that number, a missing or non-text
    // value gives -1, and text without a number gives 35. A bad entry does not drop out of its
    // list; it keeps its place as "ad_name Not Set", so three bad entries still make a sequence of
    // three.
    const std::vector<Case> cases = {
        {"no banner list", R"({"adTimer":"12",)" + intertial + "," + reward + "}", kDefaultBanner,
         {"UNITY"}, {"APPLOVIN"}, 12},
        {"no full-screen list", R"({"adTimer":"12",)" + banner + "," + reward + "}", {"KIDOZ"},
         kDefaultIntertial, {"APPLOVIN"}, 12},
        {"no rewarded list", R"({"adTimer":"12",)" + banner + "," + intertial + "}", {"KIDOZ"},
         {"UNITY"}, {}, 12},
        {"no adTimer", "{" + banner + "}", {"KIDOZ"}, kDefaultIntertial, {}, -1},
        {"adTimer not text", R"({"adTimer":40})", kDefaultBanner, kDefaultIntertial, {}, -1},
        {"adTimer holds no number", R"({"adTimer":"soon"})", kDefaultBanner, kDefaultIntertial,
         {}, 35},
        {"entries without ad_name",
         R"({"adTimer":"1","bannerAdSequence":[{"ad_id":"x"},"FACEBOOK",{"ad_name":7}]})",
         {"ad_name Not Set", "ad_name Not Set", "ad_name Not Set"}, kDefaultIntertial, {}, 1},
        {"a list that is no array", R"({"adTimer":"3","bannerAdSequence":{"ad_name":"KIDOZ"}})",
         kDefaultBanner, kDefaultIntertial, {}, 3},
        {"an empty list", R"({"adTimer":"3","bannerAdSequence":[]})", {}, kDefaultIntertial, {},
         3},
        {"nothing but ads", "{}", kDefaultBanner, kDefaultIntertial, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lists of the case before would be loaded and kept in place of the
        // defaults.
        wipeStore();
        answer(200, R"({"ads":)" + c.ads + "}");
        ads::AdNetwork& m = build(server());
        EXPECT_EQ(m.bannerAdSequence, c.banner);
        EXPECT_EQ(m.intertialAdSequence, c.intertial);
        EXPECT_EQ(m.rewardAdSequence, c.reward);
        EXPECT_EQ(m.AD_SHOW_COUNTER, c.counter);
        // The store must agree with the fields also where the list is empty: its counter is then
        // written as 0, not left at the default's 4.
        const auto stored = storedValues();
        EXPECT_EQ(stored.at("AD_SHOW_COUNTER"), std::to_string(c.counter));
        EXPECT_EQ(stored.at("bannerAdSequence_counter"), std::to_string(c.banner.size()));
        EXPECT_EQ(stored.at("intertialAdSequence_counter"), std::to_string(c.intertial.size()));
        EXPECT_EQ(stored.at("rewardAdSequence_counter"), std::to_string(c.reward.size()));
        EXPECT_EQ(log.containing("Succeeded").size(), 1u);
        EXPECT_EQ(log.containing("AdCounter : ").back(), "AdCounter : " + std::to_string(c.counter));
        // The next case again expects exactly one "Succeeded".
        log.clear();
    }
}

// The -1 lasts for one launch only. The second build asks no server, finds -1 in the store, uses
// 35 and writes that back.
TEST_F(AdConfigTest, AnAdTimerLeftOutIsStoredAsMinusOneAndTheNextLaunchMakesIt35) {
    answer(200, R"({"ads":{"id":"1"}})");
    EXPECT_EQ(build(server()).AD_SHOW_COUNTER, -1);
    EXPECT_EQ(store().getInt("AD_SHOW_COUNTER"), -1);
    EXPECT_EQ(build().AD_SHOW_COUNTER, 35);
    EXPECT_EQ(store().getInt("AD_SHOW_COUNTER"), 35);
}

// Bad answers fall back on the stored values and still log them. Just the empty 200 body counts as
// "Succeeded", though it too changes nothing.
TEST_F(AdConfigTest, AnswersThatCannotBeUsedChangeNothingStored) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* verdict;  // the log line
    };
    // The 500 carries a perfectly good body, so the status must decide before the body is read.
    // The cut at 120 characters falls inside the ads object. In the last case the 9 characters
    // before the zero byte are {"ads":{} and lack the outer closing brace; the one after the zero
    // does not count.
    const std::vector<Case> cases = {
        {"an empty 200 body", 200, "", "Succeeded"},
        {"status 500", 500, kFullAnswer, "Failed"},
        {"status 404", 404, "", "Failed"},
        {"garbage", 200, "\x01\xff<html>nope", "Failed"},
        {"a JSON array", 200, "[1,2,3]", "Failed"},
        {"a JSON text", 200, "\"ads\"", "Failed"},
        {"no ads object", 200, R"({"status":1,"message":"none"})", "Failed"},
        {"ads is a list", 200, R"({"ads":[{"adTimer":"9"}]})", "Failed"},
        {"cut off", 200, kFullAnswer.substr(0, 120), "Failed"},
        {"a zero byte ends the text", 200, std::string("{\"ads\":{}", 9) + '\0' + "}", "Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wipeStore();
        build();  // the defaults are stored
        // Taken after the first build, since that build itself writes the defaults. The log is
        // cleared next, so the counts below belong to the second build alone.
        const auto before = storedValues();
        log.clear();
        answer(c.status, c.body);
        ads::AdNetwork& m = build(server());
        EXPECT_EQ(storedValues(), before);
        EXPECT_EQ(m.bannerAdSequence, kDefaultBanner);
        EXPECT_EQ(m.intertialAdSequence, kDefaultIntertial);
        EXPECT_EQ(log.containing(c.verdict).size(), 1u);
        // The four and five lines are the default sequences, logged after a failure just as after
        // a success.
        EXPECT_EQ(sequenceLog("Banner").size(), 4u);
        EXPECT_EQ(sequenceLog("Intertial").size(), 5u);
        EXPECT_EQ(log.containing("AdCounter : 35").size(), 1u);
    }
    // Two builds a case but one request: a build without an address asks nobody.
    EXPECT_EQ(requests().size(), cases.size());
}

// The counterpart of the zero byte case above: here the object is already closed when the zero
// comes, so the answer is good and the junk behind it does no harm.
TEST_F(AdConfigTest, AValidAnswerFollowedByAZeroByteAndJunkIsReadUpToTheZero) {
    // The zero is added as a string of length 1 because a literal "\0junk" would be appended as an
    // empty C string.
    answer(200, R"({"ads":{"adTimer":"8"}})" + std::string(1, '\0') + "junk");
    EXPECT_EQ(build(server()).AD_SHOW_COUNTER, 8);
    EXPECT_EQ(log.containing("Succeeded").size(), 1u);
}

TEST_F(AdConfigTest, NoServerAtAllKeepsTheStoredSequences) {
    // Two names instead of the four defaults, so that keeping the store and falling back on the
    // defaults give different results.
    storeSequence("bannerAdSequence", {"KIDOZ", "ADMOB"});
    const auto before = storedValues();
    // Nothing listens on this port, so the request fails without an answer; the log says "Failed"
    // as it does for a bad one.
    ads::AdNetwork& m = build("http://127.0.0.1:" + std::to_string(services_test::unusedPort()));
    EXPECT_EQ(m.bannerAdSequence, (std::vector<std::string>{"KIDOZ", "ADMOB"}));
    EXPECT_EQ(log.containing("Failed").size(), 1u);
    EXPECT_EQ(sequenceLog("Banner"), (std::vector<std::string>{"Banner Ad Sequence 0 : KIDOZ",
                                                               "Banner Ad Sequence 1 : ADMOB"}));
    EXPECT_TRUE(log.containing("127.0.0.1").empty()) << "the server is never logged";
    // The first launch stored the other defaults; nothing else was written.
    EXPECT_EQ(storedValues().at("bannerAdSequence_counter"), before.at("bannerAdSequence_counter"));
}

// Covers the limit from three sides: a long list in an answer, an extremely nested one, and a
// count in the store that is too high.
TEST_F(AdConfigTest, AHugeOrDeepAnswerKeepsAtMost32Entries) {
    std::string list;
    // Names run from N0 to N19999 with a comma before each but the first. The 32nd name is
    // therefore N31.
    for (int i = 0; i < 20000; ++i) list += std::string(i ? "," : "") + R"({"ad_name":"N)" +
                                            std::to_string(i) + R"("})";
    answer(200, R"({"ads":{"adTimer":"5","bannerAdSequence":[)" + list + "]}}");
    ads::AdNetwork& m = build(server());
    // Stops the test here on a wrong size, as back() on an empty list would be undefined.
    ASSERT_EQ(m.bannerAdSequence.size(), 32u);
    EXPECT_EQ(m.bannerAdSequence.back(), "N31");
    EXPECT_EQ(store().getInt("bannerAdSequence_counter"), 32);
    // Stored entries count from 1, so _33 would be the first one past the limit.
    EXPECT_FALSE(store().contains("bannerAdSequence_33"));
    // One line for the whole list, not one for each of the 19968 names left out.
    EXPECT_EQ(log.containing("bannerAdSequence has more than 32 entries").size(), 1u);

    // Deep nesting costs the parser heap, not stack: the one element is no object.
    answer(200, R"({"ads":{"bannerAdSequence":)" + std::string(200000, '[') +
                    std::string(200000, ']') + "}}");
    // The outer array has one element, itself an array, which is treated like an entry without a
    // name.
    EXPECT_EQ(build(server()).bannerAdSequence, (std::vector<std::string>{"ad_name Not Set"}));

    // A store that says more than 32 (an older or damaged one) is read no further either.
    store().setInt("bannerAdSequence_counter", 1000000);
    EXPECT_EQ(build().bannerAdSequence.size(), 32u);
}

// The server holds its answer back for 1.5 s. Meanwhile a banner pass starts over the defaults,
// and the scene is replaced.
TEST_F(AdConfigTest, ASlowServerBlocksNoFrameAndItsAnswerCountsForThePassUnderWay) {
    answer(200, R"({"ads":{"bannerAdSequence":[{"ad_name":"ADMOB"},{"ad_name":"KIDOZ"},)"
                R"({"ad_name":"STARTAPP"}]}})",
           1.5);
    // Unlike build(), this comes back while the answer is still out.
    ads::AdNetwork& m = buildAsking(server());
    m.loadAdPlugin();  // the pass starts over the defaults: ADMOB is pending
    // The scene that was running when the request went out is gone before the answer.
    engine::director().replaceScene(engine::Scene::create());
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    // Waits for the line that is logged once the answer has been dealt with. The 20 s limit ends
    // the loop if it never comes, and the checks below then fail.
    while (log.containing("AdCounter : ").empty() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        stepFrames(1);
        ++frames;
    }
    // A request that blocked would swallow the 1.5 s in one frame or so; ten is a low bar that
    // slow machines clear too.
    EXPECT_GT(frames, 10) << "frames went on while the server took its time";
    ASSERT_EQ(log.containing("Succeeded").size(), 1u);
    EXPECT_EQ(m.bannerAdSequence, (std::vector<std::string>{"ADMOB", "KIDOZ", "STARTAPP"}));

    // AdMob fails: the pass goes on at its second entry, now of the new list.
    plugin.listener()->adViewDidFailToReceiveAdWithError("home", "no fill");
    // KIDOZ is second in the new list. With the old one the pass would have gone on to FACEBOOK
    // and called facebookBannerLoad.
    EXPECT_EQ(hostMethods(), (std::vector<std::string>{"KidozBannerLoad"}));
}

// The mediator goes while its request is under way. The answer comes after 0.5 s and the frames
// run for 2 s, so a late callback has ample time to do damage that the checks would see.
TEST_F(AdConfigTest, AnAnswerAfterItsMediatorIsGoneTouchesNothing) {
    answer(200, kFullAnswer, 0.5);
    buildAsking(server());
    const auto before = storedValues();
    dropMediator();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) stepFrames(1);
    // Proves that the request did go out; without it the other checks would hold for no reason.
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(storedValues(), before);
    EXPECT_TRUE(log.containing("AdCounter : ").empty());
}

}  // namespace
}  // namespace ads_test
