// artgen: makes every picture, sound and font file the game loads.
//   artgen --boards data/boards --out build/debug/assets [--contact-sheet docs/art]
//          [--only REGEX] [--jobs N] [--list]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "catalog.h"
#include "contact_sheet.h"
#include "generate.h"

namespace fs = std::filesystem;

namespace {

// An empty path or string means the option wasn't given, and jobs at 0 leaves the thread count to
// the machine.
struct Options {
    fs::path boards, out, sheets;
    std::string only;
    int jobs = 0;
    bool list = false;
};

// Exits with 2 for a bad command line, which sets it apart from the 1 that main() returns when a
// run fails.
[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "artgen: %s\n"
                 "usage: artgen --boards DIR --out DIR [--contact-sheet DIR] [--only REGEX]\n"
                 "              [--jobs N] [--list]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own index, so the value isn't read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(("missing value after " + a).c_str());
            return argv[++i];
        };
        if (a == "--boards")
            o.boards = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--contact-sheet")
            o.sheets = value();
        else if (a == "--only")
            o.only = value();
        else if (a == "--jobs")
            o.jobs = std::atoi(value().c_str());
        else if (a == "--list")
            o.list = true;
        else
            usage(("unknown option " + a).c_str());
    }
    // A listing touches neither folder, so it is let off both.
    if (!o.list && (o.boards.empty() || o.out.empty())) usage("--boards and --out are needed");
    if (!o.sheets.empty() && !o.only.empty()) usage("a contact sheet needs every picture");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    try {
        std::vector<artgen::Job> jobs = artgen::expand(artgen::catalog());
        std::set<std::string> names;
        // Checked before the filter, so a duplicate is reported whatever --only selects.
        for (const artgen::Job& j : jobs)
            if (!names.insert(j.name).second) throw std::logic_error(j.name + " is made twice");
        if (!opt.only.empty()) {
            const std::regex keep(opt.only);
            // The expression may match anywhere in a name; an exact match needs ^ and $. A
            // malformed one throws and ends in the handler below.
            std::erase_if(jobs,
                          [&](const artgen::Job& j) { return !std::regex_search(j.name, keep); });
        }
        // Comes after the filter, so it shows what --only would make, and before anything is
        // loaded or written.
        if (opt.list) {
            for (const artgen::Job& j : jobs) std::printf("%s\n", j.name.c_str());
            return 0;
        }
        const artgen::BoardTables boards = artgen::loadBoardTables(opt.boards);
        artgen::checkFonts();
        // The hardware count may be reported as 0, hence the floor of 1. Text that isn't a number
        // after --jobs reads as 0 and so also lands here.
        const int threads =
            opt.jobs > 0 ? opt.jobs
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        fs::create_directories(opt.out);
        // The manifest goes last, so an interrupted run leaves none and the build runs again.
        const fs::path manifest = opt.out / "manifest.json";
        fs::remove(manifest);
        // The records point into jobs, which must stay unchanged from here on.
        const std::vector<artgen::Made> made = artgen::generate(jobs, boards, opt.out, threads);
        // Passes the whole catalogue, so the patterns are complete even when --only has cut down
        // the files.
        artgen::writeManifest(manifest, made, artgen::catalog());
        if (!opt.sheets.empty()) {
            artgen::writeContactSheets(made, boards, opt.out, opt.sheets);
            artgen::writeScenePreviews(boards, opt.out, opt.sheets);
        }
        // Counts jobs; dense copies and licences aren't included.
        std::printf("artgen: %zu files in %s\n", made.size(), opt.out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
