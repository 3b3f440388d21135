// HTTP on libcurl's multi interface: one worker thread runs every transfer at once and wakes on
// new work or shutdown, so the destructor never waits for a slow server.
#include "engine/http.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"

namespace engine {

namespace {

// A server answer larger than this is not one we asked for.
constexpr size_t kMaxBody = 32u << 20;

// Each client's constructor calls this, but only the first call reaches curl_global_init. A client
// built at the same moment on another thread waits in call_once until that has finished.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request from send() to its completion. curl keeps raw pointers into it (the write target,
// the error buffer, the body), so it lives behind a unique_ptr and must stay at one address while
// its easy handle is in use.
struct Transfer {
    HttpRequest request;
    std::function<void(const HttpResponse&)> done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    // Both curl calls accept null, so a transfer that never reached configure() is destroyed the
    // same way.
    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

// Runs on the worker with each piece of the body. Returning a count other than the one given makes
// curl fail the transfer. The limit itself is still allowed: a body 10 bytes short of it takes 10
// more, not 11.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > kMaxBody) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

// A line break inside a name or value would end the header line early and turn the rest into
// further headers.
bool headerIsSafe(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

// Configures the easy handle; false when the request cannot be sent as given.
bool configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    // Timeouts by signal would hit the whole process, and transfers run off the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Set for the address and for redirects alike: curl builds usually know other schemes too,
    // such as file and ftp.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
    // The limit covers the whole transfer, connecting and redirects included, not just silence on
    // the line. Zero or less means 20 seconds.
    curl_easy_setopt(e, CURLOPT_TIMEOUT, r.timeoutSeconds > 0 ? r.timeoutSeconds : 20L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);

    if (r.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (r.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // The method goes into the request line as it stands, where a blank or a line break would
        // change what that line says.
        if (r.method.empty() || !headerIsSafe(r.method) ||
            r.method.find_first_of(" \t") != std::string::npos)
            return false;
        // curl does not copy the body but reads it while sending, so it has to stay in the
        // Transfer. The explicit size lets it hold NUL bytes or be empty.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // POSTFIELDS has already made this a POST; a name such as PUT replaces just the word sent
        // and keeps the handling of the body.
        if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    for (const auto& [name, value] : r.headers) {
        if (!headerIsSafe(name) || !headerIsSafe(value) || name.empty()) return false;
        // On failure the append returns null and leaves the old list alone, so t.headers is
        // overwritten only after the test and can still be freed.
        curl_slist* grown = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (!grown) return false;
        t.headers = grown;
    }
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return true;
}

}  // namespace

// What the worker and the calling threads share. The mutex guards queued and stopping; the
// transfers under way belong to run() alone and need no lock.
struct HttpClient::Impl {
    std::function<void(std::function<void()>)> post;
    // Shared with completions already queued on the main thread, which may outlive the client.
    struct Shared {
        // Falls when a completion starts to run, before the observer and the callback, so a
        // callback that asks pending() no longer counts its own request.
        std::atomic<int> pending{0};
        std::atomic<int> inFlight{0};
        std::function<void(const std::string&, long)> observer;  // main thread only
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    std::thread worker;

    void run();
    void start(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& running);
    void deliver(std::unique_ptr<Transfer> t, CURLcode code);
};

// A request refused here still goes through deliver(), so its caller gets an answer and both
// counters fall, as after a network failure.
void HttpClient::Impl::start(std::unique_ptr<Transfer> t,
                             std::vector<std::unique_ptr<Transfer>>& running) {
    if (!configure(*t)) {
        std::snprintf(t->error, sizeof t->error, "request rejected (bad method or header)");
        deliver(std::move(t), CURLE_BAD_FUNCTION_ARGUMENT);
        return;
    }
    if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        deliver(std::move(t), CURLE_FAILED_INIT);
        return;
    }
    running.push_back(std::move(t));
}

// Ends a transfer on the worker. Its easy handle must be out of the multi handle by now, since t
// is destroyed on return.
void HttpClient::Impl::deliver(std::unique_ptr<Transfer> t, CURLcode code) {
    HttpResponse response;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(t->response.body);
    } else {
        // A partial answer is no answer: the caller sees status 0, as with no network.
        if (t->request.urlIsPrivate) {
            // curl's detailed error text can name the host, so a private URL gets just the general
            // text for the code.
            log("HTTP %s failed: %s", t->request.method.c_str(),
                t->tooLarge ? "answer too large" : curl_easy_strerror(code));
        } else {
            log("HTTP %s %s failed: %s", t->request.method.c_str(), t->request.url.c_str(),
                t->tooLarge ? "answer too large"
                            : (t->error[0] ? t->error : curl_easy_strerror(code)));
        }
    }
    auto completion = [done = std::move(t->done), response = std::move(response),
                       url = std::move(t->request.url), shared = shared] {
        --shared->pending;
        if (shared->observer) shared->observer(url, response.status);
        if (done) done(response);
    };
    if (post)
        post(std::move(completion));
    else
        completion();
    --shared->inFlight;  // only now, so whoever sees no request in flight finds it posted
}

void HttpClient::Impl::run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(queued);
        }
        for (auto& t : fresh) start(std::move(t), running);

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // Both values are copied first, because msg may not be used after the handle is
            // removed.
            const CURLcode code = msg->data.result;
            CURL* easy = msg->easy_handle;
            curl_multi_remove_handle(multi, easy);
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->easy != easy) continue;
                auto t = std::move(*it);
                running.erase(it);
                deliver(std::move(t), code);
                break;
            }
        }
        // A wakeup sent while no poll is running makes the next one return at once, so a request
        // queued after the swap above does not wait out the second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: transfers still running are dropped, their callers never called.
    for (auto& t : running) curl_multi_remove_handle(multi, t->easy);
}

HttpClient::HttpClient(std::function<void(std::function<void()>)> post)
    : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->post = std::move(post);
    impl_->multi = curl_multi_init();
    // Started last, because run() uses post and multi without a lock.
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Ends a poll in progress, so the join is short. The multi handle must outlive the join, as
    // the worker uses it to the end.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    impl_->queued.clear();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    // Counted before it is queued; otherwise the worker could finish the request first and take
    // the counters below zero.
    ++impl_->shared->pending;
    ++impl_->shared->inFlight;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queued.push_back(std::move(t));
    }
    curl_multi_wakeup(impl_->multi);
}

int HttpClient::pending() const {
    return impl_->shared->pending.load();
}

int HttpClient::inFlight() const {
    return impl_->shared->inFlight.load();
}

// Takes no lock, so it must be called on the thread that runs the completions.
void HttpClient::setObserver(std::function<void(const std::string& url, long status)> fn) {
    impl_->shared->observer = std::move(fn);
}

}  // namespace engine
