// Every content name the game and the engine load is made: their sources are scanned for
// file-name literals, "%d" patterns are expanded over what was generated, and each name must
// be in the manifest and on disk.
#include <regex>
#include <set>

#include "catalog.h"
#include "name_scan.h"
#include "test_support.h"

namespace artgen::test {
namespace {

// Names that appear in the sources but are written by the game, not loaded from content.
const std::set<std::string> kWrittenNotLoaded = {
    "Saved_Image.png",  // the screen capture that is shared
};

struct Use {
    std::string name;
    fs::path file;
    int line;
    bool piece;  // the end or the start of a name the code puts together
};

std::vector<Use> contentUses() {
    std::vector<Use> uses;
    for (const char* root : {"game", "engine"}) {
        const fs::path dir = sourceDir() / root;
        if (!fs::exists(dir)) continue;
        for (auto it = fs::recursive_directory_iterator(dir);
             it != fs::recursive_directory_iterator(); ++it) {
            // Test fixtures make their own files; only what ships is checked.
            if (it->is_directory() && it->path().filename() == "tests") {
                it.disable_recursion_pending();
                continue;
            }
            const std::string ext = it->path().extension().string();
            if (!it->is_regular_file() ||
                (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc"))
                continue;
            for (const Literal& lit : stringLiterals(readFile(it->path()))) {
                std::string name;
                if (contentName(lit.text, &name) && !kWrittenNotLoaded.count(name))
                    uses.push_back({name, it->path(), lit.line, lit.piece});
            }
        }
    }
    return uses;
}

// The names a literal stands for: itself, or for a "%d" pattern every generated name it
// matches; a piece of a name the code puts together stands for every generated name that
// ends with it. Returns an explanation when the pattern cannot be expanded.
std::vector<std::string> expandUse(const std::string& literal, std::string* why,
                                   bool piece = false) {
    if (literal.find('%') == std::string::npos && !piece) return {literal};
    std::string re = piece ? "^.*" : "^";
    for (std::size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '%' && i + 1 < literal.size() && literal[i + 1] == 'd') {
            re += "([0-9]+)";
            ++i;
        } else if (c == '%') {
            *why = "only %d patterns can be expanded";
            return {};
        } else {
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
            re += c;
        }
    }
    const std::regex pattern(re + "$");
    std::vector<std::string> names;
    std::vector<std::set<int>> seen(static_cast<std::size_t>(placeholderCount(literal)));
    for (const auto& [name, entry] : manifest().files) {
        std::smatch m;
        if (!std::regex_match(name, m, pattern)) continue;
        names.push_back(name);
        for (std::size_t k = 0; k < seen.size(); ++k) seen[k].insert(std::stoi(m[k + 1].str()));
    }
    if (names.empty()) *why = "nothing generated matches it";
    // A range with a hole means a frame or a colour is missing (a piece matches the ends of
    // unrelated names, so its values say nothing).
    if (!piece)
        for (const std::set<int>& values : seen)
            if (!values.empty() &&
                *values.rbegin() - *values.begin() + 1 != static_cast<int>(values.size()))
                *why = "its generated values have a hole";
    return names;
}

TEST(ContentNames, EveryNameTheSourcesLoadIsGenerated) {
    ASSERT_FALSE(manifest().files.empty()) << "no manifest in " << assetDir();
    for (const Use& use : contentUses()) {
        std::string why;
        const std::vector<std::string> names = expandUse(use.name, &why, use.piece);
        EXPECT_TRUE(why.empty()) << use.file << ":" << use.line << ": \"" << use.name
                                 << "\": " << why;
        for (const std::string& name : names) {
            const auto it = manifest().files.find(name);
            EXPECT_NE(it, manifest().files.end()) << use.file << ":" << use.line << " loads \""
                                                  << name << "\", which artgen does not make";
            if (it != manifest().files.end()) {
                EXPECT_TRUE(fs::exists(assetDir() / it->second.file))
                    << name << " is in the manifest but not on disk";
            }
        }
    }
}

TEST(ContentNames, PatternsExpandOverWhatWasGenerated) {
    struct Case {
        std::string literal;
        std::size_t count;
        bool expandable;
    };
    const Case cases[] = {
        {"Dice_%d_%d.png", 36, true},  // colours 1..6 by faces 1..6
        {"Dice_Run_%d.png", 8, true},
        {"Title_%d_1.png", 2, true},       // the first frame of both
                                           // titles
        {"PA_GameBoard_%d.png", 4, true},  // not the 5- and 6-player boards
        {"button_%dplayer.png", 5, true},
        {"_sp_taj_%d.png", 6, true},
        {"tap button.mp3", 1, true},
        {"No_Such_%d.png", 0, false},
        {"cookery_%s.png", 0, false},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::vector<std::string> names = expandUse(c.literal, &why);
        EXPECT_EQ(names.size(), c.count) << c.literal;
        EXPECT_EQ(why.empty(), c.expandable) << c.literal << ": " << why;
    }
    // Pieces the code completes at run time: "Title_" + ... + "_%d.png" and the like.
    const Case pieces[] = {
        {"_%d.png", 1, true},
        {"_multi_player.png", 1, true},
        {"_nowhere.png", 0, false},
    };
    for (const Case& c : pieces) {
        std::string why;
        const std::vector<std::string> names = expandUse(c.literal, &why, true);
        EXPECT_EQ(names.empty(), c.count == 0) << c.literal;
        EXPECT_EQ(why.empty(), c.expandable) << c.literal << ": " << why;
    }
}

TEST(ContentNames, ScannerReadsLiteralsAsTheCompilerDoes) {
    const std::string src = R"src(
        // "commented.png" is not code
        /* nor "blocked.png" */
        auto a = "Dice.mp3";
        auto b = "cookery_" "%d.png";     // adjacent literals join
        auto c = 'x'; auto d = 1'000;     // a char literal and a digit separator
        auto e = "say \"hi\".png";
        auto f = R"x(PL_BG_%d.png)x";
        auto g = "/usr/share/fonts/x.ttf";
        auto h = ".m4a";
        auto i = "fonts/arial.ttf";
        auto j = "not content";
    )src";
    std::vector<std::string> found;
    for (const Literal& l : stringLiterals(src)) {
        std::string name;
        if (contentName(l.text, &name)) found.push_back(name);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"Dice.mp3", "cookery_%d.png", "say \"hi\".png",
                                               "PL_BG_%d.png", "arial.ttf"}));
    const std::vector<Literal> lits =
        stringLiterals("x\n\"a.png\";\n/*\n\n*/ \"b.png\" + s; t + \"_%d.png\"");
    ASSERT_EQ(lits.size(), 3u);
    EXPECT_EQ(lits[0].line, 2);
    EXPECT_EQ(lits[1].line, 5);
    EXPECT_FALSE(lits[0].piece);
    EXPECT_TRUE(lits[1].piece);
    EXPECT_TRUE(lits[2].piece);
}

TEST(ContentNames, ManifestListsEveryCatalogueFileOnce) {
    std::set<std::string> seen;
    for (const Job& job : expand(catalog())) {
        EXPECT_TRUE(seen.insert(job.name).second) << job.name << " is made twice";
        const auto it = manifest().files.find(job.name);
        ASSERT_NE(it, manifest().files.end()) << job.name;
        if (job.item->kind == Kind::Picture) {
            EXPECT_EQ(it->second.type, "picture") << job.name;
            EXPECT_EQ(it->second.width, job.item->width) << job.name;
            EXPECT_EQ(it->second.height, job.item->height) << job.name;
        }
        if (job.item->kind == Kind::Sound) {
            EXPECT_EQ(it->second.file, job.file()) << job.name;
        }
        if (job.file() != job.name) {
            // A stand-in is listed under both names.
            const auto standIn = manifest().files.find(job.file());
            ASSERT_NE(standIn, manifest().files.end()) << job.file();
            EXPECT_EQ(standIn->second.standsFor, job.name);
        }
    }
}

}  // namespace
}  // namespace artgen::test
