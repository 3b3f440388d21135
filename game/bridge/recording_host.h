#pragma once
// A host that records every call and answers from a script: tests and headless runs use it in
// place of the host activity. Every method is reachable unless marked missing; a "()Z" method
// answers false unless a result was scripted for it.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/host.h"

namespace bridge {

class RecordingHost final : public Host {
  public:
    struct Call {
        std::string method;
        std::optional<std::string> arg;  // for "(Ljava/lang/String;)V"
        std::optional<bool> result;      // for "()Z", when it was reached
        bool reached = false;
        bool operator==(const Call&) const = default;
    };

    bool callVoid(const std::string& method) override;
    bool callVoidString(const std::string& method, const std::string& arg) override;
    std::optional<bool> callBool(const std::string& method) override;

    void setResult(const std::string& method, bool result) { results_[method] = result; }
    void setMissing(const std::string& method, bool missing = true);
    // Called after each recorded call (the headless trace writes its "host" events from here).
    void setObserver(std::function<void(const Call&)> observer) { observer_ = std::move(observer); }

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    [[nodiscard]] int count(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

  private:
    bool record(Call call);

    std::vector<Call> calls_;
    std::map<std::string, bool> results_;
    std::set<std::string> missing_;
    std::function<void(const Call&)> observer_;
};

}  // namespace bridge
