/*
 * Builds trace events as one-line JSON objects and passes them to a single process-wide sink.
 * Fields accumulate as comma-joined key and value text without braces; emitting puts the time and
 * event name in front and closes the object. Without a sink, emitting returns at once, but the
 * caller has already built its fields by then, which checking for a sink beforehand avoids.
 */
#include "engine/trace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/director.h"
#include "text_utf8.h"

namespace engine {

namespace {

using Sink = std::function<void(std::string_view, const std::string&)>;

// Constructed on the first call, so a sink can be set even during static initialisation.
Sink& traceSink() {
    static Sink s;
    return s;
}

// Shortest form that reads back as the same double; JSON has no NaN or infinity.
void appendNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // The shortest form of a double needs at most 24 characters, as in -1.7976931348623157e+308,
    // so the conversion cannot run out of room.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}

}  // namespace

std::string jsonQuote(std::string_view raw) {
    // Repair comes before escaping, so bytes from 0x80 up can be copied unchanged below.
    const std::string s = text::wellFormed(raw);
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

void TraceFields::key(std::string_view k) {
    // An empty body marks the first field, which takes no comma. Repeated keys are not detected
    // and are both written.
    if (!body_.empty()) body_ += ',';
    body_ += jsonQuote(k);
    body_ += ':';
}

TraceFields& TraceFields::add(std::string_view k, int v) {
    key(k);
    body_ += std::to_string(v);
    return *this;
}

TraceFields& TraceFields::add(std::string_view k, long v) {
    key(k);
    body_ += std::to_string(v);
    return *this;
}

TraceFields& TraceFields::add(std::string_view k, double v) {
    key(k);
    appendNumber(body_, v);
    return *this;
}

TraceFields& TraceFields::add(std::string_view k, bool v) {
    key(k);
    body_ += v ? "true" : "false";
    return *this;
}

TraceFields& TraceFields::add(std::string_view k, std::string_view v) {
    key(k);
    body_ += jsonQuote(v);
    return *this;
}

TraceFields& TraceFields::addRaw(std::string_view k, std::string_view json) {
    key(k);
    // A key without a value would break the object, so empty input becomes null. Other text is
    // copied unchecked and must be one complete JSON value.
    body_ += json.empty() ? std::string_view("null") : json;
    return *this;
}

namespace trace {

// Replaces the previous sink; an empty function turns tracing off.
void setSink(std::function<void(std::string_view ev, const std::string& line)> sink) {
    traceSink() = std::move(sink);
}

bool enabled() {
    return static_cast<bool>(traceSink());
}

void emit(std::string_view ev, const TraceFields& fields) {
    if (!enabled()) return;
    // The virtual clock sums 1/60 steps; rounding to microseconds makes 0.5 read as 0.5.
    const double t = std::round(director().time() * 1e6) / 1e6;
    // At 0.5 seconds, event tap with field id 3 gives {"t":0.5,"ev":"tap","id":3}, with no newline
    // at the end.
    std::string line = "{\"t\":";
    appendNumber(line, t);
    line += ",\"ev\":";
    line += jsonQuote(ev);
    if (!fields.body().empty()) {
        line += ',';
        line += fields.body();
    }
    line += '}';
    traceSink()(ev, line);
}

}  // namespace trace

}  // namespace engine
