/*
 * Builds JSON text in one growing string, placing commas from a stack with one flag for each open
 * object or array. Nearly every call passes through separate() before it writes, which decides
 * whether a comma is due. The caller must pair each begin with its end and put a key before each
 * value in an object, as nothing here checks the nesting.
 */
#include "json_writer.h"

#include <charconv>
#include <cmath>

#include "engine/trace.h"

namespace automation {

namespace {

// The type of v decides the digits: 0.1 as a float gives "0.1", while widened to double first it
// would give 0.10000000149011612. Infinity and NaN must be caught first, because JSON has no
// number for them.
template <class T>
std::string shortest(T v) {
    if (!std::isfinite(v)) return "null";
    if (v == 0) return "0";  // also folds -0, which reads back equal
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string integer(T v) {
    // The longest 64-bit values take 20 characters, sign included, so the result code needs no
    // test.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string formatFloat(float v) {
    return shortest(v);
}

std::string formatDouble(double v) {
    return shortest(v);
}

std::string quote(std::string_view text) {
    return engine::jsonQuote(text);
}

// For {"a":1,"b":2} the key "a" finds the flag false and only sets it, the value 1 clears
// afterKey_ and adds nothing, and the key "b" finds the flag true and writes the comma. At the top
// level the stack is empty and no comma is written.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasValue_.empty()) {
        if (hasValue_.back()) out_ += ',';
        hasValue_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    // Pushed after separate(), so that the comma and the mark go to the enclosing level and the
    // new one starts empty.
    hasValue_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // Needs an open level; popping an empty stack is undefined.
    hasValue_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    hasValue_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    hasValue_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    out_ += quote(name);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    out_.append(json);
    return *this;
}

JsonWriter& JsonWriter::rawMembers(std::string_view members) {
    // Returning before separate() matters: an empty list would otherwise leave a comma with
    // nothing after it.
    if (members.empty()) return *this;
    separate();
    out_.append(members);
    return *this;
}

JsonWriter& JsonWriter::value(std::nullptr_t) {
    return raw("null");
}
JsonWriter& JsonWriter::value(bool v) {
    return raw(v ? "true" : "false");
}
JsonWriter& JsonWriter::value(int v) {
    return raw(integer(v));
}
JsonWriter& JsonWriter::value(long v) {
    return raw(integer(v));
}
JsonWriter& JsonWriter::value(long long v) {
    return raw(integer(v));
}
JsonWriter& JsonWriter::value(unsigned long v) {
    return raw(integer(v));
}
JsonWriter& JsonWriter::value(unsigned long long v) {
    return raw(integer(v));
}
JsonWriter& JsonWriter::value(float v) {
    return raw(formatFloat(v));
}
JsonWriter& JsonWriter::value(double v) {
    return raw(formatDouble(v));
}
JsonWriter& JsonWriter::value(std::string_view text) {
    return raw(quote(text));
}
JsonWriter& JsonWriter::value(const std::string* textOrNull) {
    return textOrNull ? value(*textOrNull) : value(nullptr);
}
JsonWriter& JsonWriter::value(engine::Vec2 p) {
    // The array takes the comma or the pending key, so the two numbers inside are separated at
    // their own level.
    beginArray();
    value(p.x);
    value(p.y);
    return endArray();
}
JsonWriter& JsonWriter::value(engine::Size s) {
    beginObject();
    member("width", s.width);
    member("height", s.height);
    return endObject();
}

}  // namespace automation
