#pragma once
// Script lines: one command a line, parsed before anything runs. Blank lines and lines starting
// with '#' are no command.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace automation {

enum class CommandKind {
    Wait,
    Tap,
    TapOn,
    Down,
    Drag,
    Up,
    KeyBack,
    Type,
    Erase,
    Enter,
    Background,
    Foreground,
    Autoplay,
    Until,
    DumpState,
    DumpTree,
    Screenshot,
    Quit,
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    float x = 0, y = 0;  // tap, down, drag, up
    double seconds = 0;  // wait, until
    int count = 0;       // tapon's N (1-based), erase's N
    bool on = false;     // autoplay
    std::string text;    // tapon's picture, type's text, until's event, screenshot's file
    int line = 0;        // 1-based line number in the script
    std::string source;  // the line as written, for messages
};

struct ScriptError {
    int line = 0;
    std::string source;
    std::string reason;
    // "script line 3: cannot parse 'wait x': ..."
    [[nodiscard]] std::string message() const;
};

// A command, nothing (blank or comment), or why the line cannot be parsed.
using ParsedLine = std::variant<std::monostate, Command, ScriptError>;
ParsedLine parseScriptLine(std::string_view line, int lineNumber);

// Frames a wait of the given seconds lasts at 60 frames a second (rounded to whole frames).
long framesFor(double seconds);

}  // namespace automation
