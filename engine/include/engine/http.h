#pragma once
// HTTP on libcurl: requests run off the main thread, completions are delivered on the main thread
// in a later frame. TLS certificates are verified; no answer reads as status 0.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::map<std::string, std::string> headers;
    long timeoutSeconds = 20;
    std::string caFile;  // CA bundle trusted instead of the system's (tests); empty: the system's
    // Keeps the URL, and libcurl's error text (which may name the host), out of the log.
    bool urlIsPrivate = false;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

class HttpClient {
public:
    // post delivers completions: it is called on a worker thread and must hand the call-back to
    // the main thread (the director's queue).
    explicit HttpClient(std::function<void(std::function<void()>)> post);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    void send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Requests sent and not yet delivered.
    [[nodiscard]] int pending() const;
    // Requests whose completion has not yet been handed to post. Headless runs wait for none
    // before each frame, so an answer always arrives in the frame after its request.
    [[nodiscard]] int inFlight() const;
    // Sees every delivery (url, status) on the main thread just before its call-back, for the trace.
    void setObserver(std::function<void(const std::string& url, long status)> fn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
