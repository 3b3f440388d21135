/*
 * Validates, repairs and cuts UTF-8 text. One function judges a character strictly from its lead
 * byte and the bytes after it, and the repair pass walks the text with it. Counting, cutting and
 * finding the last character only tell continuation bytes from others, so their results are whole
 * characters only for well-formed text.
 */
#include "text_utf8.h"

namespace engine::text {

namespace {

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

// The index must be below s.size(), because the lead byte is read before any length check.
size_t charBytes(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed second byte: excludes overlongs, surrogates
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // E0 with a second byte below A0 would spell a value that fits in two bytes; ED A0 80
        // would be the surrogate U+D800.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first so that a character cut off at the end is rejected without
    // reading past it.
    if (s.size() - i < n || at(1) < lo || at(1) > hi) return 0;
    for (size_t k = 2; k < n; ++k) {
        if (!continuation(at(k))) return 0;
    }
    return n;
}

std::string wellFormed(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t n = charBytes(s, i);
        if (n == 0) {
            // One replacement for a broken character and the continuation bytes it left.
            out += "\xEF\xBF\xBD";
            ++i;
            // E2 82 followed by 'A' gives one U+FFFD and then 'A'.
            for (int k = 0; k < 3 && i < s.size() && continuation(static_cast<unsigned char>(s[i]));
                 ++k)
                ++i;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

size_t charCount(std::string_view s) {
    size_t count = 0;
    for (const char c : s) count += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

std::string_view firstChars(std::string_view s, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (continuation(static_cast<unsigned char>(s[i]))) continue;
        // Cutting where character n + 1 starts keeps the trailing bytes of character n: C3 A9 61
        // with n = 1 yields C3 A9.
        if (seen == n) return s.substr(0, i);
        ++seen;
    }
    return s;
}

size_t lastCharStart(std::string_view s) {
    size_t i = s.empty() ? 0 : s.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

}  // namespace engine::text
