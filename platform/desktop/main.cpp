// The desktop host: the command line of ludo-ladders, then one session (window, script, demo).
#include <cstdio>
#include <string>
#include <vector>

#include "options.h"
#include "session.h"

// Parses the arguments and hands the options to one session, whose result becomes the exit status.
// A parse error is tested first, so a bad option beside --help still prints the error and returns
// 2 without starting anything.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const automation::ParsedCommandLine parsed = automation::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ludo-ladders: %s\n%s", parsed.error.c_str(), automation::usageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(automation::usageText(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("ludo-ladders %s\n", LL_VERSION);
        return 0;
    }
    return automation::runSession(parsed.options);
}
