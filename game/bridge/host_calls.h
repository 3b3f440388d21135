#pragma once
// Calls into the current host, each reported as a "host" trace event (method, the argument when
// there is one, the answer when one came back). CommanBridge and the ad mediator call the host
// only through these.
#include <optional>
#include <string>

namespace bridge {

// A "()V" method; whether it could be reached.
bool callHostVoid(const std::string& method);
// A "(Ljava/lang/String;)V" method.
bool callHostVoidString(const std::string& method, const std::string& arg);
// A "()Z" method: its answer, or nothing when it could not be reached.
std::optional<bool> callHostBool(const std::string& method);

}  // namespace bridge
