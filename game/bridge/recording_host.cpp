/*
 * Answers calls from scripted data and keeps a log of them. The three call methods build a Call
 * and pass it to record(), which alone decides whether the method was reached, stores the entry
 * and tells the observer.
 */
#include "bridge/recording_host.h"

#include <algorithm>
#include <utility>

namespace bridge {

bool RecordingHost::callVoid(const std::string& method) {
    return record({method, {}, {}, false});
}

bool RecordingHost::callVoidString(const std::string& method, const std::string& arg) {
    return record({method, arg, {}, false});
}

// Gives three answers: nothing for a missing method, false for a reachable one without a script,
// else the scripted value. A script set for a missing method is ignored until it is reachable
// again.
std::optional<bool> RecordingHost::callBool(const std::string& method) {
    Call call{method, {}, {}, false};
    if (!missing_.contains(method)) {
        const auto it = results_.find(method);
        call.result = it != results_.end() && it->second;
    }
    // Copied out first, because the call is moved away on the next line.
    const std::optional<bool> result = call.result;
    record(std::move(call));
    return result;
}

void RecordingHost::setMissing(const std::string& method, bool missing) {
    if (missing) {
        missing_.insert(method);
    } else {
        missing_.erase(method);
    }
}

int RecordingHost::count(const std::string& method) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const Call& c) { return c.method == method; }));
}

bool RecordingHost::record(Call call) {
    call.reached = !missing_.contains(call.method);
    const bool reached = call.reached;
    // Stored before the observer runs, so calls() already includes it. The observer gets the local
    // copy, which stays valid even if it clears the log.
    calls_.push_back(call);
    if (observer_) observer_(call);
    return reached;
}

}  // namespace bridge
