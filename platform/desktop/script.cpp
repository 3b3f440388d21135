/*
 * Turns one line of script text into a command, into nothing, or into an error that carries the
 * line and the reason. No game state is touched, so a script can be checked before it is played.
 * parseScriptLine drops the line ending, refuses bad bytes, splits the line into words and chooses
 * by the first one; small helpers hold the argument checks that several commands share. The views
 * used on the way point into the caller's line, and whatever the result keeps is copied into
 * strings.
 */
#include "script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "utf8.h"

namespace automation {

namespace {

// A longer wait is a typo, not a test: it would run for hours of machine time.
constexpr double kLongestWait = 1e6;

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !isSpace(s[i])) ++i;
        // Blanks at the end of the text leave start equal to i, and no empty word is added.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<double> number(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string s(text);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The whole text has to be used up, so "3x" is refused. The finite test turns away "inf" and
    // "nan", which strtod reads, and values too large for a double.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> whole(std::string_view text) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes no leading plus sign and reports a value beyond int as an error, so "+3",
    // "2.5" and "99999999999" are all not whole numbers here.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return v;
}

// The text after the command word and one separating blank, as written.
std::string_view restAfterCommand(std::string_view line, std::string_view command) {
    std::string_view rest = line;
    while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    // The line must start with the command once its leading blanks are gone, or this would cut the
    // wrong text. Only one blank is dropped afterwards: "type" followed by two blanks and "hi"
    // leaves " hi", with the second blank kept.
    rest.remove_prefix(command.size());
    if (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    return rest;
}

}  // namespace

std::string ScriptError::message() const {
    return "script line " + std::to_string(line) + ": cannot parse '" + source + "': " + reason;
}

long framesFor(double seconds) {
    // 0.5 seconds gives 30 frames, 0.01 gives 0.6 and so 1, and 0.005 gives 0.3 and so none. The
    // longest wait the parser accepts gives 60000000, which fits even a 32-bit long.
    return std::lround(seconds * 60.0);
}

ParsedLine parseScriptLine(std::string_view raw, int lineNumber) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    const std::string_view trimmed = trim(line);
    // Comes before the checks on the bytes, so a comment may hold text that is not valid UTF-8.
    if (trimmed.empty() || trimmed.front() == '#') return std::monostate{};

    Command cmd;
    cmd.line = lineNumber;
    cmd.source = std::string(line);
    auto error = [&](std::string reason) -> ParsedLine {
        return ScriptError{lineNumber, std::string(line), std::move(reason)};
    };
    if (!isValidUtf8(line)) return error("the line is not valid UTF-8");
    // Text from the line is later passed on as a C string, which would end at the NUL.
    if (line.find('\0') != std::string_view::npos) return error("the line holds a NUL byte");

    const std::vector<std::string_view> w = words(trimmed);
    const std::string_view name = w.front();
    const size_t args = w.size() - 1;
    auto wantArgs = [&](size_t n) { return args == n; };

    auto point = [&](CommandKind kind) -> ParsedLine {
        if (!wantArgs(2)) return error(std::string(name) + " wants X Y");
        const auto x = number(w[1]), y = number(w[2]);
        // A double beyond float range would become an infinite touch point.
        const auto fits = [](std::optional<double> v) {
            return v && std::isfinite(static_cast<float>(*v));
        };
        if (!fits(x) || !fits(y)) return error("X and Y must be numbers");
        cmd.kind = kind;
        cmd.x = static_cast<float>(*x);
        cmd.y = static_cast<float>(*y);
        return cmd;
    };
    auto bare = [&](CommandKind kind) -> ParsedLine {
        if (!wantArgs(0)) return error(std::string(name) + " takes nothing after it");
        cmd.kind = kind;
        return cmd;
    };
    auto seconds = [&](std::string_view text) -> std::optional<double> {
        const auto s = number(text);
        // number has already refused infinities and NaN, so the two comparisons settle the range.
        if (!s || *s < 0 || *s > kLongestWait) return std::nullopt;
        return s;
    };

    if (name == "wait") {
        if (!wantArgs(1)) return error("wait wants S (seconds)");
        const auto s = seconds(w[1]);
        if (!s) return error("S must be a number of seconds from 0 to 1000000");
        cmd.kind = CommandKind::Wait;
        cmd.seconds = *s;
        return cmd;
    }
    if (name == "tap") return point(CommandKind::Tap);
    if (name == "down") return point(CommandKind::Down);
    if (name == "drag") return point(CommandKind::Drag);
    if (name == "up") return point(CommandKind::Up);
    if (name == "tapon") {
        // PICTURE may be a label's text with blanks in it: a last word that is a whole number
        // is N, everything before it the picture.
        if (args == 0) return error("tapon wants PICTURE [N]");
        // Cut from the line and not joined from the words, so that several blanks in a row inside
        // a label's text stay as written.
        std::string_view picture = trim(restAfterCommand(line, name));
        cmd.count = 1;
        // A single word is the picture even when it is a number: "tapon 7" looks for "7", while
        // "tapon New Game 2" looks for the second "New Game".
        if (args >= 2) {
            if (const auto n = whole(w.back())) {
                if (*n < 1) return error("N counts from 1");
                cmd.count = *n;
                // Both the picture and the word list end at the last non-blank character, so
                // shortening by the last word's length removes exactly that word.
                picture = trim(picture.substr(0, picture.size() - w.back().size()));
            }
        }
        cmd.kind = CommandKind::TapOn;
        cmd.text = std::string(picture);
        return cmd;
    }
    if (name == "key") {
        if (!wantArgs(1) || w[1] != "back") return error("the only key is: key back");
        cmd.kind = CommandKind::KeyBack;
        return cmd;
    }
    if (name == "type") {
        cmd.kind = CommandKind::Type;
        // No argument count is checked: a bare "type" is accepted with empty text and sends no
        // characters.
        cmd.text = std::string(restAfterCommand(line, name));
        return cmd;
    }
    if (name == "erase") {
        if (!wantArgs(1)) return error("erase wants N");
        const auto n = whole(w[1]);
        if (!n || *n < 0) return error("N must be a whole number from 0");
        cmd.kind = CommandKind::Erase;
        cmd.count = *n;
        return cmd;
    }
    if (name == "enter") return bare(CommandKind::Enter);
    if (name == "background") return bare(CommandKind::Background);
    if (name == "foreground") return bare(CommandKind::Foreground);
    if (name == "quit") return bare(CommandKind::Quit);
    if (name == "autoplay") {
        if (!wantArgs(1) || (w[1] != "on" && w[1] != "off"))
            return error("autoplay wants on or off");
        cmd.kind = CommandKind::Autoplay;
        cmd.on = w[1] == "on";
        return cmd;
    }
    if (name == "until") {
        if (!wantArgs(2)) return error("until wants EVENT S");
        const auto s = seconds(w[2]);
        if (!s) return error("S must be a number of seconds from 0 to 1000000");
        cmd.kind = CommandKind::Until;
        // The event is a single word, so one with a blank in its name cannot be waited for.
        cmd.text = std::string(w[1]);
        cmd.seconds = *s;
        return cmd;
    }
    if (name == "dump") {
        if (!wantArgs(1) || (w[1] != "state" && w[1] != "tree"))
            return error("dump wants state or tree");
        cmd.kind = w[1] == "state" ? CommandKind::DumpState : CommandKind::DumpTree;
        return cmd;
    }
    if (name == "screenshot") {
        // Takes the rest of the line, so a file name may have blanks inside it, though not around
        // it.
        const std::string_view file = trim(restAfterCommand(line, name));
        if (file.empty()) return error("screenshot wants FILE");
        cmd.kind = CommandKind::Screenshot;
        cmd.text = std::string(file);
        return cmd;
    }
    return error("unknown command " + std::string(name));
}

}  // namespace automation
