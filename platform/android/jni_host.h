#pragma once
// The host activity reached through JNI: every call is a static method of the activity class,
// looked up by name and signature at the moment of the call. A method that cannot be found (or
// has another signature) is skipped; an exception it throws is cleared and logged. Any thread
// may call: one the VM does not know is attached for the call and detached when it ends.
#include <optional>
#include <string>

#include "bridge/host.h"

namespace android_glue {

class JniHost final : public bridge::Host {
  public:
    bool callVoid(const std::string& method) override;
    bool callVoidString(const std::string& method, const std::string& arg) override;
    // An exception thrown by the method leaves no answer, as if it could not be reached.
    std::optional<bool> callBool(const std::string& method) override;
};

}  // namespace android_glue
