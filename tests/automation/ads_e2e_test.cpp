// The ad mediator in the real program: --server reaches the configuration request, and the
// banner pass shows in the trace, ending with no banner on the desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"
#include "services_support.h"

namespace e2e {
namespace {

// Answers every POST with one banner sequence and records the path and body it was sent.
constexpr const char* kAdServer = R"PY(
import http.server, os, sys

folder = sys.argv[1]

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length") or 0))
        with open(os.path.join(folder, "requests.txt"), "ab") as f:
            f.write(self.path.encode() + b" " + body + b"\n")
        data = b'{"ads":{"adTimer":"20","bannerAdSequence":[{"ad_name":"ADMOB"},{"ad_name":"FACEBOOK"}]}}'
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// "ev:field" of each trace event named ad or http, in order.
std::vector<std::string> adAndHttpEvents(const Sandbox& box) {
    // The trace is put in the out field of an Outcome so that lines() can parse it like a
    // program's output.
    Outcome trace;
    trace.out = box.read("trace.jsonl");
    std::vector<std::string> events;
    for (const auto& e : trace.lines()) {
        const std::string ev = e["ev"].GetString();
        // Other events are skipped, so the result shows how the two kinds follow one another. An
        // event with an empty network still gets the separating space, which is why the last entry
        // is "ad end ".
        if (ev == "ad") {
            events.push_back(std::string("ad ") + e["action"].GetString() + " " +
                             e["network"].GetString());
        } else if (ev == "http") {
            // Only the status is kept: the URL holds a port that the system picks anew for each
            // server.
            events.push_back("http " + std::to_string(e["status"].GetInt()));
        }
    }
    return events;
}

TEST(Ads, TheServerOfTheCommandLineSetsTheBannerPassWhichEndsWithNoBanner) {
    Sandbox box;
    services_test::TempDir serverDir;
    services_test::LocalServer server(serverDir, kAdServer, {serverDir.path()});
    // Without a port there is no address to give the program, so the test stops here.
    ASSERT_NE(server.port(), 0);
    const Outcome r = box.script("wait 4\ndump state\n",
                                 {"--server", server.url("http", ""), "--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The server appends a line for each POST, so comparing the whole file also shows that just
    // one request was made.
    EXPECT_EQ(services_test::readFile(serverDir.file("requests.txt")),
              "/advertisement/ads/list "
              "platform=Android&package_name=com.quillfern.brindlemark.snakeandladders\n");
    // The reply comes first, then its two networks in the order it lists them. Each one fails
    // before the next is tried, and the pass ends when the list runs out. The run without a server
    // below goes through four networks instead.
    EXPECT_EQ(adAndHttpEvents(box),
              (std::vector<std::string>{"http 200", "ad banner ADMOB", "ad failed ADMOB",
                                        "ad banner FACEBOOK", "ad failed FACEBOOK", "ad end "}));
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto& stored = lines[0]["store"];
    // 20 is the adTimer of the reply, sent as text and stored as a number; 2 matches the length of
    // its banner sequence.
    EXPECT_EQ(stored["AD_SHOW_COUNTER"].GetInt(), 20);
    EXPECT_EQ(stored["bannerAdSequence_counter"].GetInt(), 2);
    EXPECT_EQ(lines[0]["stack"].Size(), 1u);
    EXPECT_EQ(r.err.find("127.0.0.1:" + std::to_string(server.port())), std::string::npos)
        << "the server is never logged";
}

TEST(Ads, AHeadlessRunWithoutAServerAsksNoneAndTriesTheDefaultNetworks) {
    Sandbox box;
    const Outcome r = box.script("wait 4\n", {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The list has no "http" entry, which shows that no request was made, and the pass goes
    // through four networks.
    EXPECT_EQ(adAndHttpEvents(box),
              (std::vector<std::string>{"ad banner ADMOB", "ad failed ADMOB", "ad banner FACEBOOK",
                                        "ad failed FACEBOOK", "ad banner APPLOVIN",
                                        "ad failed APPLOVIN", "ad banner STARTAPP",
                                        "ad failed STARTAPP", "ad end "}));
}

}  // namespace
}  // namespace e2e
