/*
 * Wraps each kind of host call so that the current host is asked first and a trace event follows,
 * whether or not the method was reached.
 */
#include "bridge/host_calls.h"

#include "bridge/host.h"
#include "engine/trace.h"

namespace bridge {

bool callHostVoid(const std::string& method) {
    const bool reached = currentHost().callVoid(method);
    engine::trace::emit("host", engine::TraceFields().add("method", method));
    return reached;
}

bool callHostVoidString(const std::string& method, const std::string& arg) {
    const bool reached = currentHost().callVoidString(method, arg);
    engine::trace::emit("host", engine::TraceFields().add("method", method).add("arg", arg));
    return reached;
}

std::optional<bool> callHostBool(const std::string& method) {
    const std::optional<bool> answer = currentHost().callBool(method);
    engine::TraceFields fields;
    fields.add("method", method);
    // Without an answer the field is left out, so the trace tells an unreached method from a false
    // answer.
    if (answer) fields.add("result", *answer);
    engine::trace::emit("host", fields);
    return answer;
}

}  // namespace bridge
