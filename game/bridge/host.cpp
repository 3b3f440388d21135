/*
 * Gives the process one current host, kept as a non-owning pointer. While it is null, currentHost
 * returns a built-in host that logs each call and reports it as not reached.
 */
#include "bridge/host.h"

#include "engine/log.h"

namespace bridge {

namespace {

class UnreachableHost final : public Host {
  public:
    bool callVoid(const std::string& method) override { return skip(method); }
    bool callVoidString(const std::string& method, const std::string&) override {
        return skip(method);
    }
    std::optional<bool> callBool(const std::string& method) override {
        skip(method);
        // No value rather than false, so a caller can tell an unreachable method from one that
        // answered no.
        return std::nullopt;
    }

  private:
    static bool skip(const std::string& method) {
        engine::log("Host: no host activity for %s; call skipped", method.c_str());
        return false;
    }
};

UnreachableHost unreachableHost;
Host* installedHost = nullptr;

}  // namespace

Host& currentHost() {
    return installedHost != nullptr ? *installedHost : unreachableHost;
}

Host* setCurrentHost(Host* host) {
    Host* const previous = installedHost;
    installedHost = host;
    return previous;
}

}  // namespace bridge
