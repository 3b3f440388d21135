/*
 * Turns script text into commands, either all at once or line by line from a stream. Both ways
 * count lines that yield no command, so error messages carry the true line number.
 */
#include "command_source.h"

#include <optional>

namespace automation {

ParsedScript ParsedScript::parse(const std::string& text, std::optional<ScriptError>& error) {
    ParsedScript script;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        ++number;
        ParsedLine parsed = parseScriptLine(std::string_view(text).substr(pos, end - pos), number);
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            error = std::move(*e);
            // Drops the commands read so far, so a script with a bad line runs nothing at all.
            script.commands_.clear();
            return script;
        }
        if (auto* c = std::get_if<Command>(&parsed)) script.commands_.push_back(std::move(*c));
        // Steps over the newline. After a last line without one, pos becomes size + 1, which also
        // ends the loop.
        pos = end + 1;
    }
    return script;
}

NextCommand ParsedScript::next() {
    if (next_ >= commands_.size()) return SourceEnd{0};
    return commands_[next_++];
}

NextCommand StreamScript::next() {
    std::string line;
    for (;;) {
        line.clear();
        // An int, since EOF must stay distinct from every char value.
        int c;
        while ((c = std::fgetc(in_)) != EOF && c != '\n') line += static_cast<char>(c);
        if (c == EOF && line.empty()) return SourceEnd{0};
        ++line_;
        ParsedLine parsed = parseScriptLine(line, line_);
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            std::fprintf(stderr, "%s\n", e->message().c_str());
            return SourceEnd{2};
        }
        if (auto* cmd = std::get_if<Command>(&parsed)) return std::move(*cmd);
        // Reached when the last line had no newline and held no command.
        if (c == EOF) return SourceEnd{0};
    }
}

}  // namespace automation
