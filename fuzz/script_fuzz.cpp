// Automation scripts as a file or a driving program may give them: the whole-script reader and
// the line-by-line reader of standard input must agree, and every command they give holds
// values the player can run.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "command_source.h"

namespace {

using automation::Command;
using automation::CommandKind;

// On standard output: scripts/fuzz closes standard error, where the game logs.
[[noreturn]] void fail(const char* what, const Command* c = nullptr) {
    std::printf("script fuzz: %s%s%s\n", what, c ? " in: " : "", c ? c->source.c_str() : "");
    std::fflush(stdout);
    std::abort();
}

void check(const Command& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) fail("a point that is not finite", &c);
    const bool timed = c.kind == CommandKind::Wait || c.kind == CommandKind::Until;
    if (timed && (!(c.seconds >= 0) || c.seconds > 1e6)) fail("a wait out of range", &c);
    if (timed && automation::framesFor(c.seconds) < 0) fail("a negative frame count", &c);
    if (c.kind == CommandKind::TapOn && (c.count < 1 || c.text.empty()))
        fail("tapon without a picture or with N below 1", &c);
    if (c.kind == CommandKind::Erase && c.count < 0) fail("erase of a negative count", &c);
    if (c.kind == CommandKind::Screenshot && c.text.empty()) fail("screenshot without a file", &c);
    if (c.source.find('\n') != std::string::npos) fail("a command spans lines", &c);
}

bool same(const Command& a, const Command& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.seconds == b.seconds &&
           a.count == b.count && a.on == b.on && a.text == b.text && a.line == b.line &&
           a.source == b.source;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<automation::ScriptError> error;
    automation::ParsedScript script = automation::ParsedScript::parse(text, error);
    std::vector<Command> whole;
    for (auto next = script.next(); std::holds_alternative<Command>(next); next = script.next())
        whole.push_back(std::get<Command>(next));
    if (error) {
        if (!whole.empty()) fail("a script with a bad line still gave commands");
        if (error->line < 1 || error->reason.empty() || error->message().empty())
            fail("an error that names no line or reason");
    }

    // Standard input gives the same commands, up to the bad line, and then status 2.
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (in == nullptr) return 0;  // an empty text: nothing to read
    automation::StreamScript stream(in);
    std::vector<Command> streamed;
    int status = 0;
    for (;;) {
        auto next = stream.next();
        if (auto* end = std::get_if<automation::SourceEnd>(&next)) {
            status = end->status;
            break;
        }
        streamed.push_back(std::get<Command>(next));
    }
    std::fclose(in);
    for (const Command& c : streamed) check(c);
    if (status != (error ? 2 : 0)) fail("the readers disagree on whether the script is good");
    if (error) {
        for (const Command& c : streamed)
            if (c.line >= error->line) fail("a command after the bad line", &c);
    } else {
        if (streamed.size() != whole.size()) fail("the readers give different numbers of commands");
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (!same(whole[i], streamed[i]))
                fail("the readers give different commands", &whole[i]);
    }
    return 0;
}
