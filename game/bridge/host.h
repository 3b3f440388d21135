#pragma once
// The host activity, as the game sees it: static methods reached by name, one call at a time, on
// the main thread. CommanBridge and the ad mediator are its only users. Implementations: the
// desktop host, the JNI host (static methods of the Android activity, looked up by name and
// signature at each call) and the recording fake of tests and headless runs.
//
// Each call returns whether the method could be reached; a method that cannot be found is
// skipped with no other effect, and the game carries on as if it had not asked.
#include <optional>
#include <string>

namespace bridge {

class Host {
  public:
    virtual ~Host() = default;

    // A method of JNI signature "()V".
    virtual bool callVoid(const std::string& method) = 0;
    // A method of signature "(Ljava/lang/String;)V"; arg is UTF-8.
    virtual bool callVoidString(const std::string& method, const std::string& arg) = 0;
    // A method of signature "()Z": its answer, or nothing when it could not be reached.
    virtual std::optional<bool> callBool(const std::string& method) = 0;
};

// The process-wide host. Until one is set it is a host that reaches nothing and logs each call.
[[nodiscard]] Host& currentHost();

// Installs host (not owned; it must outlive its use) or, with null, the host that reaches
// nothing. Returns the host installed before (null for that default one).
Host* setCurrentHost(Host* host);

}  // namespace bridge
