/*
 * Checks how script text becomes commands, first line by line and then through the two sources
 * that feed a player. A parsed line is one of three things: nothing, a Command or a ScriptError.
 * Both sources hand out commands through next() until they answer with a SourceEnd. They differ on
 * errors: ParsedScript reads all the text first and keeps no command if one line is bad, while
 * StreamScript has already handed out the commands before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "command_source.h"
#include "engine/random.h"
#include "script.h"

namespace automation {
namespace {

// Parses with the fixed line number 7, which the wait test checks. If the line gives no command,
// the test is marked failed and goes on with an empty Command.
Command parsed(const std::string& line) {
    ParsedLine p = parseScriptLine(line, 7);
    const auto* c = std::get_if<Command>(&p);
    if (!c) {
        ADD_FAILURE() << "'" << line << "' did not parse";
        return {};
    }
    return *c;
}

TEST(ScriptParse, BlankAndCommentLinesAreNoCommand) {
    // The lone \r is an empty line from a file with Windows line ends.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented", "\r", "#"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parseScriptLine(line, 1))) << line;
    }
}

TEST(ScriptParse, CommandsWithTheirArguments) {
    const Command wait = parsed("wait 1.5");
    EXPECT_EQ(wait.kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(wait.seconds, 1.5);
    EXPECT_EQ(wait.line, 7);

    const Command tap = parsed("  tap 384 512.25  \r");
    EXPECT_EQ(tap.kind, CommandKind::Tap);
    EXPECT_FLOAT_EQ(tap.x, 384);
    EXPECT_FLOAT_EQ(tap.y, 512.25f);
    // The source text loses only the \r; the blanks around the command stay, although the
    // arguments were read without them.
    EXPECT_EQ(tap.source, "  tap 384 512.25  ");

    struct Case {
        const char* line;
        CommandKind kind;
    };
    // The numbers also show what is accepted: a negative -3, and 4e1 for 40.
    const Case bare[] = {
        {"down 1 2", CommandKind::Down},
        {"drag -3 4e1", CommandKind::Drag},
        {"up 0 0", CommandKind::Up},
        {"key back", CommandKind::KeyBack},
        {"enter", CommandKind::Enter},
        {"background", CommandKind::Background},
        {"foreground", CommandKind::Foreground},
        {"dump state", CommandKind::DumpState},
        {"dump tree", CommandKind::DumpTree},
        {"quit", CommandKind::Quit},
        {"erase 3", CommandKind::Erase},
        {"autoplay off", CommandKind::Autoplay},
    };
    for (const Case& c : bare) EXPECT_EQ(parsed(c.line).kind, c.kind) << c.line;

    EXPECT_TRUE(parsed("autoplay on").on);
    EXPECT_FALSE(parsed("autoplay off").on);
    EXPECT_EQ(parsed("erase 3").count, 3);

    const Command until = parsed("until roll 2.5");
    EXPECT_EQ(until.kind, CommandKind::Until);
    EXPECT_EQ(until.text, "roll");
    EXPECT_DOUBLE_EQ(until.seconds, 2.5);

    // The rest of the line is one path, so a file name with a blank needs no quotes.
    EXPECT_EQ(parsed("screenshot out/shot 1.png").text, "out/shot 1.png");
}

TEST(ScriptParse, TypeKeepsTheRestOfTheLineAsWritten) {
    EXPECT_EQ(parsed("type Bob").text, "Bob");
    // One blank separates the command from its text and the second already belongs to the text, as
    // does the one at the end. A bare "type" is valid and types nothing, unlike a bare "tapon",
    // which is an error.
    EXPECT_EQ(parsed("type  two  spaces ").text, " two  spaces ");
    EXPECT_EQ(parsed("type Zoë 東").text, "Zoë 東");
    EXPECT_EQ(parsed("type").text, "");
}

TEST(ScriptParse, TaponPictureWithOptionalIndex) {
    struct Case {
        const char* line;
        const char* picture;
        int n;
    };
    // A number at the end is taken as the index only if some text stands before it; otherwise the
    // index is 1. Blanks around the text are dropped here, unlike with "type".
    const Case cases[] = {
        {"tapon MN_play.png", "MN_play.png", 1},
        {"tapon cookery_2.png 3", "cookery_2.png", 3},
        {"tapon Play Again", "Play Again", 1},  // a label's text with a blank in it
        {"tapon  OK  2", "OK", 2},
        {"tapon 7", "7", 1},  // a lone number is the text, not N
    };
    for (const Case& c : cases) {
        const Command cmd = parsed(c.line);
        EXPECT_EQ(cmd.kind, CommandKind::TapOn) << c.line;
        EXPECT_EQ(cmd.text, c.picture) << c.line;
        EXPECT_EQ(cmd.count, c.n) << c.line;
    }
}

TEST(ScriptParse, BadLinesSayWhy) {
    // Numbers are checked for sense as well as form: "wait 1e9" reads fine but is too long, and an
    // index of 0 is refused because counting starts at 1. Commands are case-sensitive, extra words
    // are errors, and text must be valid UTF-8.
    const char* bad[] = {
        "wiat 1",       "wait",       "wait x",        "wait -1", "wait 1 2",      "wait nan",
        "wait 1e9",     "tap 1",      "tap 1 2 3",     "tap a b", "tap inf 0",     "key home",
        "key",          "erase -1",   "erase 1.5",     "dump",    "dump stack",    "autoplay",
        "autoplay yes", "until roll", "until roll x",  "tapon",   "tapon a.png 0", "screenshot",
        "quit now",     "enter 1",    "type \xff\xfe", "Wait 1",
        "tap 1e39 0",   "drag 0 -4e38",  // finite doubles, infinite as floats (found by fuzzing)
    };
    for (const char* line : bad) {
        ParsedLine p = parseScriptLine(line, 12);
        const auto* e = std::get_if<ScriptError>(&p);
        // ASSERT, since the pointer is used right after.
        ASSERT_NE(e, nullptr) << line;
        EXPECT_EQ(e->line, 12);
        EXPECT_FALSE(e->reason.empty());
        EXPECT_NE(e->message().find("script line 12"), std::string::npos) << e->message();
    }
}

TEST(ScriptParse, ArbitraryBytesNeverCrashAndAlwaysGetAnAnswer) {
    // The last entry is built by length, because "\0" as a plain literal would give an empty
    // string.
    const std::string words[] = {"wait", "tap",   "tapon",    "type",     "until",
                                 "dump", "erase", "key",      "autoplay", "screenshot",
                                 " ",    "\t",    "1",        "-2.5",     "1e308",
                                 "nan",  "x",     "\xc3\xa9", "\xff",     std::string(1, '\0')};
    engine::Random random;
    // A fixed seed gives the same 5000 lines on each run, so a failure can be repeated.
    random.seed(99);
    for (int i = 0; i < 5000; ++i) {
        std::string line;
        const int n = random.uniform(0, 6);
        for (int k = 0; k < n; ++k) {
            // Both ends of uniform are included, hence the - 1 to stay inside the array.
            line += words[random.uniform(0, std::size(words) - 1)];
            if (random.uniform(0, 1)) line += ' ';
        }
        // A line with no command needs no further check. An error must give a reason, and a
        // command must carry the right number and come from a line without a NUL byte.
        const ParsedLine p = parseScriptLine(line, i + 1);
        if (const auto* e = std::get_if<ScriptError>(&p)) {
            EXPECT_FALSE(e->reason.empty());
        } else if (const auto* c = std::get_if<Command>(&p)) {
            EXPECT_EQ(c->line, i + 1);
            EXPECT_EQ(line.find('\0'), std::string::npos) << "a NUL byte got through";
        }
    }
}

TEST(ScriptParse, WaitsRoundToWholeFrames) {
    EXPECT_EQ(framesFor(0), 0);
    EXPECT_EQ(framesFor(0.5), 30);
    EXPECT_EQ(framesFor(1.0 / 60), 1);
    EXPECT_EQ(framesFor(0.009), 1);
    EXPECT_EQ(framesFor(0.008), 0);
    EXPECT_EQ(framesFor(2.0), 120);
}

TEST(ParsedScript, ABadLineAnywhereStopsTheWholeScriptWithItsNumber) {
    std::optional<ScriptError> error;
    ParsedScript ok = ParsedScript::parse("# start\nwait 1\n\ntap 1 2\ndump state", error);
    EXPECT_FALSE(error);
    EXPECT_EQ(ok.size(), 3u);
    const NextCommand first = ok.next();
    ASSERT_TRUE(std::holds_alternative<Command>(first));
    EXPECT_EQ(std::get<Command>(first).line, 2);

    ParsedScript bad = ParsedScript::parse("wait 1\n# fine\ntap here\nquit\n", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->source, "tap here");
    // Even the valid "wait 1" before the bad line is gone, so no part of a faulty script can run.
    EXPECT_EQ(bad.size(), 0u);
    EXPECT_TRUE(std::holds_alternative<SourceEnd>(bad.next()));
}

TEST(StreamScript, ReadsLinesAsTheyComeAndStopsAtABadOne) {
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fputs("wait 1\n\n# note\ndump state\nbogus\nquit\n", in);
    // Needed between writing and reading: the position goes back to the start, and C requires such
    // a step before a stream changes from output to input.
    std::rewind(in);
    StreamScript script(in);
    // Variables in one declaration are initialised from left to right, so a, b and c are the
    // first, second and third answer.
    NextCommand a = script.next(), b = script.next(), c = script.next();
    ASSERT_TRUE(std::holds_alternative<Command>(a));
    EXPECT_EQ(std::get<Command>(a).kind, CommandKind::Wait);
    ASSERT_TRUE(std::holds_alternative<Command>(b));
    EXPECT_EQ(std::get<Command>(b).line, 4);
    ASSERT_TRUE(std::holds_alternative<SourceEnd>(c));
    // The bad line ends the script with status 2, and the "quit" after it is not handed out.
    EXPECT_EQ(std::get<SourceEnd>(c).status, 2);
    std::fclose(in);
}

TEST(StreamScript, ALastLineWithoutNewlineStillCounts) {
    std::FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    std::fputs("wait 1\nquit", in);
    std::rewind(in);
    StreamScript script(in);
    EXPECT_EQ(std::get<Command>(script.next()).kind, CommandKind::Wait);
    EXPECT_EQ(std::get<Command>(script.next()).kind, CommandKind::Quit);
    // Running out of input without an error ends with status 0.
    EXPECT_EQ(std::get<SourceEnd>(script.next()).status, 0);
    std::fclose(in);
}

}  // namespace
}  // namespace automation
