// Reading the board tables: the shipped ones load, and a broken file is refused with a message
// that names the file and what is wrong, before anything is drawn from it.
#include <stdexcept>

#include "board_tables.h"
#include "test_support.h"

namespace artgen::test {
namespace {

// Works on a private copy of the four JSON files, so a test can damage them without touching the
// source tree. Each test loads from that copy, and loadError turns a refusal into text that can be
// searched.
class BoardTablesFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("artgen-tables-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers must go first: copy_file throws when its target already exists, and SetUp can
        // run several times within one test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* f : {"board4.json", "board5.json", "board6.json", "snakes.json"})
            fs::copy_file(sourceDir() / "data" / "boards" / f, dir_ / f);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the first occurrence of from in a file.
    void edit(const char* file, const std::string& from, const std::string& to) {
        std::string text = readFile(dir_ / file);
        const std::size_t at = text.find(from);
        // A failed assertion leaves only this helper, with the file unchanged; the calling test
        // carries on.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The copy inherits the source file's permissions, so a read-only checkout would otherwise
        // make the rewrite fail.
        fs::permissions(dir_ / file, fs::perms::owner_write, fs::perm_options::add);
        // The temporary stream closes at the end of this statement, so the new text is on disk
        // before the next load.
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }

    // Empty means the tables loaded; exceptions other than runtime_error pass through to the test.
    std::string loadError() {
        try {
            loadBoardTables(dir_);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(BoardTablesFiles, ShippedTablesLoad) {
    const BoardTables t = loadBoardTables(dir_);
    // The three tracks keep 13 cells a seat: 4 x 13 = 52, 5 x 13 = 65, 6 x 13 = 78.
    EXPECT_EQ(t.four.track, 52);
    EXPECT_EQ(t.five.track, 65);
    EXPECT_EQ(t.six.track, 78);
    EXPECT_EQ(t.snakes.ladders.size(), 7u);
    EXPECT_EQ(t.snakes.snakes.size(), 6u);
    EXPECT_EQ(t.four.seatStartingAt(27), 3);
    EXPECT_TRUE(t.six.isSafe(74));
    EXPECT_FALSE(t.six.isSafe(75));
}

TEST_F(BoardTablesFiles, BrokenTablesAreRefusedByName) {
    struct Case {
        const char* file;
        std::string from, to;
        std::vector<std::string> message;  // every piece must be in the error
    };
    // Only the first match changes, so "{" to "[" breaks just the opening bracket, and quoting 72
    // changes its type but not its digits.
    const Case cases[] = {
        {"board4.json", "\"cellPosition\"", "\"cellPositions\"", {"board4.json", "cellPosition"}},
        {"board5.json", "\"track\": 65", "\"track\": 64", {"board5.json", "track cells"}},
        {"board6.json",
         "\"safeCells\": [",
         "\"safeCells\": [99, ",
         {"board6.json", "safe cell 99"}},
        {"board4.json", "{", "[", {"board4.json", "offset"}},
        {"snakes.json", "\"homeSpot\"", "\"homeSpots\"", {"snakes.json", "homeSpot"}},
        {"snakes.json", "\"top\": 26", "\"top\": 2", {"snakes.json", "ladder"}},
        {"board5.json",
         "\"rotation\": 72",
         "\"rotation\": \"72\"",
         {"board5.json", "not a number"}},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, or the first damage to board4.json would still be there when
        // its second case runs.
        SetUp();
        edit(c.file, c.from, c.to);
        const std::string error = loadError();
        for (const std::string& piece : c.message)
            EXPECT_NE(error.find(piece), std::string::npos)
                << c.file << " with " << c.to << ": \"" << error << "\"";
    }
}

}  // namespace
}  // namespace artgen::test
