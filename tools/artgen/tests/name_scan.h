// Finding the content names a C++ source loads: its string literals (comments, character
// literals, raw strings and adjacent-literal joins handled as the compiler does) that end in
// a picture, sound or font extension.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace artgen::test {

struct Literal {
    std::string text;
    int line = 0;
    // Joined to other text with + in the code: only a piece of the name it makes.
    bool piece = false;
};

inline std::vector<Literal> stringLiterals(const std::string& src) {
    std::vector<Literal> out;
    bool joinNext = false;  // the last token was a string literal: a following one joins it
    int line = 1;
    const std::size_t n = src.size();
    auto isIdent = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t i = 0; i < n;) {
        const char c = src[i];
        if (c == '\n') ++line;
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) line += src[i++] == '\n';
            i += 2;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '\'') {
            // A digit separator (1'000) sits inside a number; otherwise a character literal.
            std::size_t s = i;
            while (s > 0 && isIdent(src[s - 1])) --s;
            const bool separator = s < i && std::isdigit(static_cast<unsigned char>(src[s]));
            ++i;
            if (!separator) {
                while (i < n && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
                ++i;
            }
            joinNext = false;
            continue;
        }
        if (c == '"') {
            std::size_t s = i;
            while (s > 0 && isIdent(src[s - 1])) --s;
            const std::string prefix = src.substr(s, i - s);
            const bool raw = prefix == "R" || prefix == "uR" || prefix == "UR" || prefix == "LR" ||
                             prefix == "u8R";
            std::string text;
            const int start = line;
            if (raw) {
                const std::size_t open = src.find('(', i);
                const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = src.find(close, open);
                text = src.substr(open + 1, end - open - 1);
                line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
                i = end + close.size();
            } else {
                ++i;
                while (i < n && src[i] != '"') {
                    if (src[i] == '\\' && i + 1 < n) {
                        const char e = src[i + 1];
                        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                        i += 2;
                    } else {
                        text += src[i++];
                    }
                }
                ++i;
            }
            std::size_t before = s;  // the literal's first character, its prefix included
            while (before > 0 && std::isspace(static_cast<unsigned char>(src[before - 1])))
                --before;
            std::size_t after = i;
            while (after < n && std::isspace(static_cast<unsigned char>(src[after]))) ++after;
            const bool piece =
                (before > 0 && src[before - 1] == '+') || (after < n && src[after] == '+');
            if (joinNext && !out.empty()) {
                out.back().text += text;
                out.back().piece = out.back().piece || piece;
            } else {
                out.push_back({text, start, piece});
            }
            joinNext = true;
            continue;
        }
        joinNext = false;
        // Skip a whole identifier, so a prefix such as u8 or R stays with its literal.
        if (isIdent(c)) {
            while (i < n && isIdent(src[i])) ++i;
        } else {
            ++i;
        }
    }
    return out;
}

inline bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// A literal the game loads as content: a file name (not a bare extension, not a system
// path) ending in a content extension; a folder part is dropped, as content lies flat.
inline bool contentName(const std::string& literal, std::string* name) {
    static const char* const kExtensions[] = {".png", ".mp3", ".m4a", ".wav", ".ogg", ".ttf"};
    const bool content = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                     [&](const char* e) { return endsWith(literal, e); });
    if (!content || literal.empty() || literal[0] == '/' || literal[0] == '.') return false;
    const std::size_t slash = literal.rfind('/');
    *name = slash == std::string::npos ? literal : literal.substr(slash + 1);
    return !name->empty() && (*name)[0] != '.';
}

}  // namespace artgen::test
