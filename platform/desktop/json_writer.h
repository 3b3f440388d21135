#pragma once
// Compact JSON text for dumps: members in the order written, no spaces, numbers written so that
// identical values always give identical bytes (floats as the shortest text that reads back
// exactly, non-finite values as null), text escaped as in trace lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/types.h"

namespace automation {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // Names the next value inside an object.
    JsonWriter& key(std::string_view name);

    JsonWriter& value(std::nullptr_t);
    JsonWriter& value(bool v);
    JsonWriter& value(int v);
    JsonWriter& value(long v);
    JsonWriter& value(long long v);
    JsonWriter& value(unsigned long v);
    JsonWriter& value(unsigned long long v);
    JsonWriter& value(float v);
    JsonWriter& value(double v);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string* textOrNull);
    JsonWriter& value(engine::Vec2 p);  // [x, y]
    JsonWriter& value(engine::Size s);  // {"width", "height"}
    template <class T>
    JsonWriter& value(const std::optional<T>& v) {
        return v ? value(*v) : value(nullptr);
    }
    template <class T, std::size_t N>
    JsonWriter& value(const std::array<T, N>& list) {
        beginArray();
        for (const T& v : list) value(v);
        return endArray();
    }
    template <class T>
    JsonWriter& value(const std::vector<T>& list) {
        beginArray();
        for (const T& v : list) value(v);
        return endArray();
    }
    // Text that is already one JSON value.
    JsonWriter& raw(std::string_view json);
    // Text that is already the members of an object ("a":1,"b":2), added to the open object.
    JsonWriter& rawMembers(std::string_view members);

    template <class T>
    JsonWriter& member(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }

    [[nodiscard]] const std::string& text() const { return out_; }
    [[nodiscard]] std::string take() { return std::move(out_); }

  private:
    void separate();
    std::string out_;
    // One entry per open object or array: whether it holds a value yet.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
};

// The number texts the writer uses.
std::string formatFloat(float v);
std::string formatDouble(double v);
// A JSON string literal, quotes included (the engine's quoting, as in trace lines).
std::string quote(std::string_view text);

}  // namespace automation
