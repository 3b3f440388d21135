#pragma once
// UTF-8 checks for text that comes from scripts and goes into JSON.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

// Length of the well-formed UTF-8 sequence that starts at text[i], or 0 when there is none
// (stray byte, truncation, overlong form, surrogate, beyond U+10FFFF).
size_t utf8SequenceLength(std::string_view text, size_t i);
bool isValidUtf8(std::string_view text);
// The characters (code points) of valid UTF-8 text, each as its own string.
std::vector<std::string> utf8Characters(std::string_view text);

}  // namespace automation
