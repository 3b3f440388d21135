/*
 * Decides whether a store entry can stand in JSON as a bare literal or must be quoted, by checking
 * the text against its declared type.
 */
#include "stored_value.h"

#include <cctype>
#include <string_view>

namespace automation {

namespace {

// Moves i past a run of digits and tells whether there was at least one.
bool digits(std::string_view s, size_t& i) {
    const size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i > start;
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    // A leading zero stands alone: for "012" the scan stops at index 1 and the final length check
    // refuses it.
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits(s, i)) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits(s, i)) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits(s, i)) return false;
    }
    return i == s.size();
}

}  // namespace

void writeStoredValue(JsonWriter& out, const std::string& type, const std::string& value) {
    if (type == "bool" && (value == "true" || value == "false")) {
        out.value(value == "true");
    } else if ((type == "int" || type == "float") && isJsonNumber(value)) {
        // Copies the text unchanged, so "1.50" keeps its last zero.
        out.raw(value);
    } else {
        out.value(value);
    }
}

}  // namespace automation
