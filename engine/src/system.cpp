// Opening links with the desktop's handler, without a shell in between.
#include "engine/system.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace engine {

namespace {

std::mutex openerMutex;
std::function<bool(const std::string&)> customOpener;

bool hasScheme(const std::string& url, const char* scheme) {
    const size_t n = std::strlen(scheme);
    return url.size() > n && strncasecmp(url.c_str(), scheme, n) == 0;
}

// Only web links, with nothing that could be read as a second argument or a control sequence.
bool isWebUrl(const std::string& url) {
    if (!hasScheme(url, "http://") && !hasScheme(url, "https://")) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool spawnXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log("openUrl: cannot start xdg-open: %s", std::strerror(rc));
        return false;
    }
    // xdg-open may stay until the browser exits; a waiter per child reaps it whenever that is,
    // without a process-wide SIGCHLD handler that would steal other children's statuses.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        log("openUrl: refused a link that is not a plain http(s) URL");
        return false;
    }
    std::function<bool(const std::string&)> opener;
    {
        std::lock_guard lock(openerMutex);
        opener = customOpener;
    }
    return opener ? opener(url) : spawnXdgOpen(url);
}

void setUrlOpener(std::function<bool(const std::string&)> opener) {
    std::lock_guard lock(openerMutex);
    customOpener = std::move(opener);
}

}  // namespace engine
