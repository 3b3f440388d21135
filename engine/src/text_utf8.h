#pragma once
// UTF-8 for text that comes from outside: typed text, names, trace fields.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// Bytes of the well-formed character at s[i], or 0 when the bytes there are not one.
size_t charBytes(std::string_view s, size_t i);
// Malformed bytes replaced by U+FFFD, so the text can go into JSON and fonts.
std::string wellFormed(std::string_view s);
// Code points in well-formed text.
size_t charCount(std::string_view s);
// Whole characters only: the longest prefix with at most n of them.
std::string_view firstChars(std::string_view s, size_t n);
// Where the last character begins (0 for empty text).
size_t lastCharStart(std::string_view s);

}  // namespace engine::text
