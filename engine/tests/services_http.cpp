/*
 * Runs HttpClient against a small Python server on the loopback address. A request goes out with
 * send, and its completion is handed to the post function, which puts it in a MainQueue; nothing
 * reaches the callback until the test thread calls runNext. Most tests go through fetch, which
 * does both steps and returns the answer with the thread it arrived on. The queue is declared
 * before the client in each test, so it is still there for whatever the client posts up to its
 * destruction.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/http.h"
#include "services_support.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using services_test::Child;
using services_test::LocalServer;
using services_test::TempDir;
using services_test::unusedPort;
using services_test::writeFile;
using namespace std::chrono_literals;

// /status/N answers N; /echo answers "<method> <X-Test header> <body>"; /slow never answers.
constexpr const char* kServer = R"PY(
import http.server, ssl, sys, time

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, code, body):
        data = body.encode()
        self.send_response(code)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode() if length else ""
        if self.path.startswith("/status/"):
            code = int(self.path.split("/")[2])
            self.answer(code, "status %d" % code)
        elif self.path == "/echo":
            self.answer(200, "%s %s %s" % (self.command, self.headers.get("X-Test"), body))
        elif self.path == "/slow":
            time.sleep(60)
        else:
            self.answer(404, "no such path")

    do_GET = do_POST = do_PUT = handle_any

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Stands in for the director's queue: completions wait here until the test thread runs them.
class MainQueue {
  public:
    std::function<void(std::function<void()>)> poster() {
        // The returned function keeps a pointer to this queue, so the queue must outlive the
        // client that holds it. The lock is needed because posting may happen on another thread
        // than the one in runNext.
        return [this](std::function<void()> fn) {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(fn));
            ready_.notify_all();
        };
    }
    // Runs the next posted completion on this thread; false if none arrives in time.
    bool runNext(std::chrono::milliseconds timeout = 15s) {
        std::unique_lock lock(mutex_);
        // The predicate makes this return at once when a completion is already queued, and go back
        // to waiting after a spurious wakeup.
        if (!ready_.wait_for(lock, timeout, [&] { return !queue_.empty(); })) return false;
        auto fn = std::move(queue_.front());
        queue_.pop_front();
        // The completion has left the queue and runs without the lock, so it may post again or ask
        // for size() without deadlocking on the mutex.
        lock.unlock();
        fn();
        return true;
    }
    [[nodiscard]] size_t size() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    // Guards queue_; ready_ is signalled after each push.
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

struct Result {
    // Stays empty if the completion never ran. That is different from a response with status 0,
    // which is how the client reports that no answer came.
    std::optional<HttpResponse> response;
    std::thread::id thread;
};

// Sends one request and runs its completion on the calling thread.
Result fetch(HttpClient& client, MainQueue& queue, HttpRequest request) {
    Result result;
    // The callback writes to the local result by reference, which works because runNext runs it
    // here, before the return. If nothing arrives in time, the check fails but the function still
    // returns, so callers assert on response before reading it.
    client.send(std::move(request), [&](const HttpResponse& r) {
        result.response = r;
        result.thread = std::this_thread::get_id();
    });
    EXPECT_TRUE(queue.runNext());
    return result;
}

HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}


TEST(ServicesHttp, StatusAndBodyArriveThroughThePostFunctionOnTheCallingThread) {
    const auto main = std::this_thread::get_id();
    TempDir dir;
    LocalServer server(dir, kServer);
    // The script binds port 0, so the system picks a free port, and prints the number it got. A
    // port of 0 here means there is no server to talk to.
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    HttpClient client(queue.poster());
    std::vector<std::string> observed;
    client.setObserver([&](const std::string& url, long status) {
        // The observer has to run on the test thread too, not on the one that did the transfer.
        EXPECT_EQ(std::this_thread::get_id(), main);
        observed.push_back(url + " " + std::to_string(status));
    });
    // Error statuses arrive as ordinary answers with their bodies. The script writes text after
    // the 204 headers as well, yet the body must read as empty because HTTP gives that status
    // none.
    for (const int status : {200, 204, 404, 500}) {
        SCOPED_TRACE(status);
        const auto result =
            fetch(client, queue, get(server.url("http", "/status/" + std::to_string(status))));
        ASSERT_TRUE(result.response);
        EXPECT_EQ(result.response->status, status);
        EXPECT_EQ(result.response->body, status == 204 ? "" : "status " + std::to_string(status));
        EXPECT_EQ(result.thread, main);
        // The observer has already been told by the time fetch returns, with the full URL and the
        // final status.
        EXPECT_EQ(observed.back(), server.url("http", "/status/" + std::to_string(status)) + " " +
                                       std::to_string(status));
    }
    EXPECT_EQ(observed.size(), 4u);
    EXPECT_EQ(client.pending(), 0);
}

TEST(ServicesHttp, CompletionWaitsForTheMainQueue) {
    TempDir dir;
    LocalServer server(dir, kServer);
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    HttpClient client(queue.poster());
    bool called = false;
    client.send(get(server.url("http", "/status/200")),
                [&](const HttpResponse&) { called = true; });
    EXPECT_EQ(client.pending(), 1);
    // Polls for up to 1000 * 10 ms = 10 seconds until the completion is queued, without running
    // it.
    for (int i = 0; i < 1000 && queue.size() == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(called);  // finished on the worker, not yet delivered
    // A request counts as pending until its completion has run, not merely until the transfer is
    // over.
    EXPECT_EQ(client.pending(), 1);
    ASSERT_TRUE(queue.runNext());
    EXPECT_TRUE(called);
    EXPECT_EQ(client.pending(), 0);
}

TEST(ServicesHttp, RequestBodyMethodAndHeadersArrive) {
    TempDir dir;
    LocalServer server(dir, kServer);
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    HttpClient client(queue.poster());
    for (const std::string method : {"POST", "PUT"}) {
        HttpRequest r = get(server.url("http", "/echo"));
        r.method = method;
        r.body = R"({"platform":"android","package":"com.example"})";
        r.headers["X-Test"] = "yes";
        r.headers["Content-Type"] = "application/json";
        const auto result = fetch(client, queue, r);
        ASSERT_TRUE(result.response);
        EXPECT_EQ(result.response->status, 200);
        // For POST the echo reads "POST yes " followed by the JSON text. The script reads only as
        // many body bytes as Content-Length announces, so this also shows that the client sent a
        // correct length.
        EXPECT_EQ(result.response->body, method + " yes " + r.body);
    }
}

TEST(ServicesHttp, NoAnswerReadsAsStatusZero) {
    TempDir dir;
    LocalServer server(dir, kServer);
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    HttpClient client(queue.poster());

    // Nothing listens on this port, so the connection itself fails.
    const auto refused =
        fetch(client, queue, get("http://127.0.0.1:" + std::to_string(unusedPort()) + "/"));
    ASSERT_TRUE(refused.response);
    EXPECT_EQ(refused.response->status, 0);
    EXPECT_EQ(refused.response->body, "");

    HttpRequest slow = get(server.url("http", "/slow"));
    // The handler sleeps for 60 seconds, so the one-second limit ends the request, well inside the
    // 15 seconds that runNext waits.
    slow.timeoutSeconds = 1;
    const auto timedOut = fetch(client, queue, slow);
    ASSERT_TRUE(timedOut.response);
    EXPECT_EQ(timedOut.response->status, 0);

    HttpRequest injected = get(server.url("http", "/echo"));
    // Sent as it stands, the line break would end X-Test and start a second header. The request
    // must come back with status 0 instead of the 200 that /echo gives.
    injected.headers["X-Test"] = "a\r\nX-Evil: 1";
    const auto rejected = fetch(client, queue, injected);
    ASSERT_TRUE(rejected.response);
    EXPECT_EQ(rejected.response->status, 0);

    // Only web addresses are to be fetched: a file URL gets status 0 and none of the file's
    // content.
    const auto otherScheme = fetch(client, queue, get("file:///etc/hostname"));
    ASSERT_TRUE(otherScheme.response);
    EXPECT_EQ(otherScheme.response->status, 0);
    EXPECT_EQ(otherScheme.response->body, "");
}

TEST(ServicesHttp, SelfSignedCertificateIsRefusedUnlessItIsTheCaFile) {
    TempDir dir;
    const std::string cert = dir.file("cert.pem"), key = dir.file("key.pem");
    Child openssl({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out", cert, "-days",
                   "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // Both files must be complete before the server starts, since the script loads them before it
    // prints its port.
    ASSERT_EQ(openssl.wait(), 0);
    // The two extra arguments are what switch the script to TLS.
    LocalServer server(dir, kServer, {cert, key});
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    HttpClient client(queue.poster());

    const auto refused = fetch(client, queue, get(server.url("https", "/status/200")));
    ASSERT_TRUE(refused.response);
    EXPECT_EQ(refused.response->status, 0);
    EXPECT_EQ(refused.response->body, "");

    HttpRequest trusted = get(server.url("https", "/status/200"));
    // The CA file belongs to the request, so the same client that just refused this server accepts
    // it now.
    trusted.caFile = cert;
    const auto accepted = fetch(client, queue, trusted);
    ASSERT_TRUE(accepted.response);
    EXPECT_EQ(accepted.response->status, 200);
    EXPECT_EQ(accepted.response->body, "status 200");
}

TEST(ServicesHttp, DestroyingTheClientDropsRequestsInFlightWithoutHanging) {
    TempDir dir;
    LocalServer server(dir, kServer);
    ASSERT_NE(server.port(), 0);
    MainQueue queue;
    // Held by pointer so that the test can destroy the client at a chosen moment and from another
    // thread.
    auto client = std::make_unique<HttpClient>(queue.poster());
    bool called = false;
    client->send(get(server.url("http", "/slow")), [&](const HttpResponse&) { called = true; });
    client->send(get(server.url("http", "/slow")), [&](const HttpResponse&) { called = true; });
    std::this_thread::sleep_for(100ms);  // let the transfers start
    // Destroying the client on another thread lets the test put a limit on it. Ten seconds is far
    // less than the handler's 60-second sleep, so a destructor that waited for the answers would
    // be caught.
    auto gone = std::async(std::launch::async, [&] { client.reset(); });
    ASSERT_EQ(gone.wait_for(10s), std::future_status::ready) << "destructor waits for the server";
    // Neither request may leave a completion behind, not even one with status 0.
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_FALSE(called);
}

}  // namespace
