#pragma once
// Where a run's commands come from: a script file parsed before the run, standard input read
// as lines arrive, or the built-in demo's route.
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "script.h"

namespace automation {

// The end of the commands, with the run's exit status.
struct SourceEnd {
    int status = 0;
};
using NextCommand = std::variant<Command, SourceEnd>;

class CommandSource {
  public:
    virtual ~CommandSource() = default;
    // Asked when the previous command has finished, so a source may look at the game first.
    virtual NextCommand next() = 0;
};

// A whole script, parsed up front so a bad line stops the run before anything happens.
class ParsedScript final : public CommandSource {
  public:
    // Parses text; on a bad line, error holds it and the script is empty.
    static ParsedScript parse(const std::string& text, std::optional<ScriptError>& error);
    NextCommand next() override;
    [[nodiscard]] size_t size() const { return commands_.size(); }

  private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

// Lines read from a stream as they arrive (a driving program waits for each answer). A line
// that cannot be parsed ends the run with status 2 and a message on standard error.
class StreamScript final : public CommandSource {
  public:
    explicit StreamScript(std::FILE* in) : in_(in) {}
    NextCommand next() override;

  private:
    std::FILE* in_;
    int line_ = 0;
};

}  // namespace automation
