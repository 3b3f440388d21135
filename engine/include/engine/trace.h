#pragma once
// Events the game and the engine report ("scene", "sound", "move", ...). The automation layer
// writes them as JSON lines and waits on them; with no sink, emitting costs a branch.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Builds the fields of one event as a JSON object body: add("seat", 2).add("cells", raw json).
class TraceFields {
public:
    TraceFields& add(std::string_view key, int v);
    TraceFields& add(std::string_view key, long v);
    TraceFields& add(std::string_view key, double v);
    TraceFields& add(std::string_view key, bool v);
    TraceFields& add(std::string_view key, std::string_view v);  // a JSON string
    TraceFields& add(std::string_view key, const char* v) { return add(key, std::string_view(v)); }
    TraceFields& addRaw(std::string_view key, std::string_view json);  // already JSON
    [[nodiscard]] const std::string& body() const { return body_; }

private:
    void key(std::string_view k);
    std::string body_;
};

std::string jsonQuote(std::string_view text);

namespace trace {
// sink(ev, line): line is the whole JSON object {"t":..,"ev":..,...}.
void setSink(std::function<void(std::string_view ev, const std::string& line)> sink);
[[nodiscard]] bool enabled();
void emit(std::string_view ev, const TraceFields& fields = {});
}  // namespace trace

}  // namespace engine
