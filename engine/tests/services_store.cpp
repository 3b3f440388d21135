/*
 * Runs the key-value store against real SQLite files in a temporary folder and checks what
 * survives closing, a killed process or a damaged file. Most tests work in two steps: one block or
 * helper writes the file and lets go of it, then a fresh Store opens the same path, so the values
 * read come from the file. The damaging helpers share one signature and feed a single table-driven
 * test, which uses asideFiles to find where the old file went. Log lines are captured by an object
 * created before the Store, because opening is what logs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "engine/store.h"
#include "services_support.h"

namespace {

using engine::Store;
using services_test::LogCapture;
using services_test::readFile;
using services_test::TempDir;
using services_test::writeFile;

// Files next to the store named "<store>.corrupt-<unix time>" or "...-<counter>".
std::vector<std::string> asideFiles(const std::string& storePath) {
    const std::filesystem::path p(storePath);
    const std::string prefix = p.filename().string() + ".corrupt-";
    const auto isAside = [&](const std::string& name) {
        // Searching backwards from position 0 can match only there, so this is a starts-with test.
        if (name.rfind(prefix, 0) != 0) return false;
        const std::string rest = name.substr(prefix.size());
        // The search begins after the prefix, so the dash in ".corrupt-" does not count. A rest of
        // "1700000000-1" splits into two runs of digits and is accepted; "1700000000-wal" and
        // "1700000000-" are not.
        const auto dash = rest.find('-');
        const auto digits = [](const std::string& t) {
            // An empty string has no offending character either, so it needs its own check.
            return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        };
        return dash == std::string::npos
                   ? digits(rest)
                   : digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
    };
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path()))
        if (isAside(entry.path().filename().string())) out.push_back(entry.path().string());
    // Directory iteration has no defined order; sorting gives callers a stable one.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ServicesStore, ValuesOfEveryTypeSurviveReopening) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        // The block ends this Store's life before the second one opens the path.
        Store store(path);
        store.setBool("music", true);
        store.setInt("colour", -123456);
        store.setFloat("scale", 0.1f);
        store.setString("name", "Player 1");
        store.setString("gone", "x");
        store.remove("gone");
        store.setInt("colour", 4);  // overwrite keeps one row
    }
    Store store(path);
    EXPECT_TRUE(store.getBool("music"));
    EXPECT_EQ(store.getInt("colour"), 4);
    EXPECT_EQ(store.getFloat("scale"), 0.1f);  // exact: the text reads back to the same float
    EXPECT_EQ(store.getString("name"), "Player 1");
    EXPECT_FALSE(store.contains("gone"));
    const auto all = store.all();
    // Five keys were written and one removed; the second write of "colour" adds nothing to the
    // count.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.at("music").type, "bool");
    EXPECT_EQ(all.at("music").value, "true");
    EXPECT_EQ(all.at("colour").type, "int");
    EXPECT_EQ(all.at("colour").value, "4");
    EXPECT_EQ(all.at("scale").type, "float");
    EXPECT_EQ(all.at("scale").value, "0.1");
    EXPECT_EQ(all.at("name").type, "text");
}

TEST(ServicesStore, MissingKeysReadAsDefaults) {
    TempDir dir;
    Store store(dir.file("store.db"));
    EXPECT_FALSE(store.getBool("none"));
    EXPECT_EQ(store.getInt("none"), 0);
    EXPECT_EQ(store.getFloat("none"), 0.0f);
    EXPECT_EQ(store.getString("none"), "");
    // Comes after the four reads, so it also shows that reading a missing key does not create it.
    EXPECT_FALSE(store.contains("none"));
}

// The child reports through a pipe once its last set has returned, and the parent kills it only
// then. No destructor or exit handler runs in the child, so what is found afterwards was made
// durable by the sets themselves.
TEST(ServicesStore, EverySetThatReturnedSurvivesSigkill) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        Store store(path);
        for (int i = 0; i < 50; ++i) store.setInt("counter", i);
        // 200000 bytes span many database pages, so a value written only in part would show.
        store.setString("savedGameData", std::string(200000, 'g'));
        store.setBool("isMusicOn", true);
        const char byte = 1;
        // Leaves without unwinding into the test runner, which the child copied from its parent.
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // A handled signal makes pause return, hence the loop.
        for (;;) pause();  // killed here, with the store still open
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a death by signal from the child's own exit with status 2.
    ASSERT_TRUE(WIFSIGNALED(status));

    Store store(path);
    EXPECT_EQ(store.getInt("counter"), 49);
    EXPECT_EQ(store.getString("savedGameData"), std::string(200000, 'g'));
    EXPECT_TRUE(store.getBool("isMusicOn"));
    // A file left behind by a kill must be opened as a good one, not treated as corrupt.
    EXPECT_TRUE(asideFiles(path).empty());
}

// One write, and what each of the four getters must then return for the same key.
struct CrossRead {
    const char* what;
    void (*write)(Store&);
    bool asBool;
    int asInt;
    float asFloat;
    const char* asString;
};

// Numbers are read from the start of the text: leading spaces are skipped, a tail is ignored, and
// values past the int range stop at its ends. A bool is true for the text "true" or when the int
// reading is not zero, so "3.75" is true while "0.5" and -0.25, which read as int 0, are false.
TEST(ServicesStore, ReadingWithAnotherTypeParsesTheTextLikeC) {
    const CrossRead cases[] = {
        {"text int", [](Store& s) { s.setString("k", "42"); }, true, 42, 42.0f, "42"},
        {"text with spaces and tail", [](Store& s) { s.setString("k", "  -7xyz"); }, true, -7,
         -7.0f, "  -7xyz"},
        {"text not a number", [](Store& s) { s.setString("k", "abc"); }, false, 0, 0.0f, "abc"},
        {"text decimal", [](Store& s) { s.setString("k", "3.75"); }, true, 3, 3.75f, "3.75"},
        {"text small decimal", [](Store& s) { s.setString("k", "0.5"); }, false, 0, 0.5f, "0.5"},
        {"text true", [](Store& s) { s.setString("k", "true"); }, true, 0, 0.0f, "true"},
        {"text zero", [](Store& s) { s.setString("k", "0"); }, false, 0, 0.0f, "0"},
        {"text empty", [](Store& s) { s.setString("k", ""); }, false, 0, 0.0f, ""},
        {"text beyond int", [](Store& s) { s.setString("k", "99999999999"); }, true, INT_MAX,
         99999999999.0f, "99999999999"},
        {"text below int", [](Store& s) { s.setString("k", "-99999999999"); }, true, INT_MIN,
         -99999999999.0f, "-99999999999"},
        {"int", [](Store& s) { s.setInt("k", 7); }, true, 7, 7.0f, "7"},
        {"int zero", [](Store& s) { s.setInt("k", 0); }, false, 0, 0.0f, "0"},
        {"int min", [](Store& s) { s.setInt("k", INT_MIN); }, true, INT_MIN,
         static_cast<float>(INT_MIN), "-2147483648"},
        {"bool true", [](Store& s) { s.setBool("k", true); }, true, 0, 0.0f, "true"},
        {"bool false", [](Store& s) { s.setBool("k", false); }, false, 0, 0.0f, "false"},
        {"float", [](Store& s) { s.setFloat("k", 2.5f); }, true, 2, 2.5f, "2.5"},
        {"float negative", [](Store& s) { s.setFloat("k", -0.25f); }, false, 0, -0.25f, "-0.25"},
        {"float whole", [](Store& s) { s.setFloat("k", 1.0f); }, true, 1, 1.0f, "1"},
    };
    TempDir dir;
    Store store(dir.file("store.db"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same key, so the row also changes its type along the way and
        // nothing of the previous case may remain.
        c.write(store);
        EXPECT_EQ(store.getBool("k"), c.asBool);
        EXPECT_EQ(store.getInt("k"), c.asInt);
        EXPECT_EQ(store.getFloat("k"), c.asFloat);
        EXPECT_EQ(store.getString("k"), c.asString);
    }
}

TEST(ServicesStore, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    // The strings with embedded NULs carry explicit lengths, 10 and 5, because construction from a
    // plain literal would stop at the first NUL.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"'; DROP TABLE kv; --", "Robert'); DROP TABLE kv;--"},
        {"\"quoted\" key", "value with \"double\" and 'single' quotes"},
        {"percent%_under\\score", "?1 ?2 :name @x $y"},
        {"", "empty key"},
        {"empty value", ""},
        {std::string("nul\0inside", 10), std::string("a\0b\0c", 5)},
        {"ünïcødé ✓", "Ludo & Ladders ♜\n\ttabs"},
        {"Game_1", R"({"Game_1":{"name":"O'Brien \"the\" ; --"}})"},
    };
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        Store store(path);
        for (const auto& [key, value] : pairs) store.setString(key, value);
    }
    Store store(path);
    const auto all = store.all();
    // An equal count shows that no two keys were merged and that the empty key has a row of its
    // own.
    EXPECT_EQ(all.size(), pairs.size());
    for (const auto& [key, value] : pairs) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getString(key), value);
        // Must stop the test here, since at() throws on a missing key.
        ASSERT_TRUE(all.count(key));
        EXPECT_EQ(all.at(key).value, value);
    }
}

TEST(ServicesStore, KeysStartingWithAPrefixTakeItLiterally) {
    Store store(":memory:");
    for (const char* key : {"kept_1", "kept_2", "kept", "keptX", "kept%_1", "kep", "other_kept_1",
                            "kept_\xc3\xa9"})
        store.setInt(key, 1);
    // In an SQL LIKE pattern the underscore stands for any one character, which would let in
    // "keptX" and "kept%_1" as well.
    EXPECT_EQ(store.keysStartingWith("kept_"),
              (std::vector<std::string>{"kept_1", "kept_2", "kept_\xc3\xa9"}));
    EXPECT_EQ(store.keysStartingWith("kept%_"), std::vector<std::string>{"kept%_1"});
    // The prefix ends in the middle of a two-byte UTF-8 character, so matching has to go by bytes.
    EXPECT_EQ(store.keysStartingWith("kept_\xc3"), std::vector<std::string>{"kept_\xc3\xa9"});
    EXPECT_TRUE(store.keysStartingWith("none").empty());
    EXPECT_EQ(store.keysStartingWith("").size(), 8u);
}

TEST(ServicesStore, ObserverSeesEverySetAsStored) {
    TempDir dir;
    Store store(dir.file("store.db"));
    std::vector<std::string> seen;
    // The observer gets the stored text, not the caller's value: 1.0f arrives as "1", and a string
    // has the type "text". Comparing the whole list also catches a call that is missing, repeated
    // or out of order.
    store.setObserver(
        [&](const std::string& key, const std::string& value, const std::string& type) {
            seen.push_back(key + "=" + value + ":" + type);
        });
    store.setBool("isSoundOn", false);
    store.setInt("AD_SHOW_COUNTER", 3);
    store.setFloat("AdScaleRatio", 1.0f);
    store.setString("Player_Name_1", "Player 1");
    EXPECT_EQ(seen,
              (std::vector<std::string>{"isSoundOn=false:bool", "AD_SHOW_COUNTER=3:int",
                                        "AdScaleRatio=1:float", "Player_Name_1=Player 1:text"}));
}

// Each corruption is made from a store path; the store must move it aside intact.
struct Corruption {
    const char* what;
    // The helpers return void because the fatal gtest assertions they use can only return from
    // such functions.
    void (*make)(const std::string& path);
};

// Long enough to hold a database header, but it does not begin with the signature SQLite expects.
void notADatabase(const std::string& path) {
    writeFile(path, std::string(5000, 'x') + "this is not a database");
}

void brokenPages(const std::string& path) {
    {
        Store store(path);
        // About 20000 bytes of values push the file well past its second page.
        for (int i = 0; i < 200; ++i)
            store.setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    }
    // Page 2 is the table's root page: garbage there keeps the header valid but breaks the tree.
    std::string bytes = readFile(path);
    // Page 2 covers bytes 4096 to 8191, so the file must be longer than that for the fill to stay
    // inside it.
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\x55');
    writeFile(path, bytes);
}

// A sound SQLite database that belongs to something else: it has no kv table.
void wrongSchema(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE scores (who TEXT, points INTEGER);"
                           "INSERT INTO scores VALUES ('a', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// The table has the right name but lacks the type column.
void wrongColumns(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (key TEXT PRIMARY KEY, value BLOB);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Files of another writer that look like a store but would keep none of its writes: the
// statements cannot be prepared on them, or a trigger undoes the writes (found by hand after
// fuzzing the store).
void sqlFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
// The view offers the three expected column names, so reading works, but SQLite refuses to insert
// into a plain view.
void kvIsAView(const std::string& path) {
    sqlFile(path,
            "CREATE TABLE base (k TEXT, t TEXT, v TEXT);"
            "INSERT INTO base VALUES ('isMusicOn', 'bool', 'true');"
            "CREATE VIEW kv AS SELECT k AS key, t AS type, v AS value FROM base;");
}
// The columns match, but without a primary key nothing keeps a key to one row.
void kvWithoutItsKey(const std::string& path) {
    sqlFile(path,
            "CREATE TABLE kv (key TEXT NOT NULL, type TEXT NOT NULL, value TEXT NOT NULL);"
            "INSERT INTO kv VALUES ('isMusicOn', 'bool', 'true');");
}
// The row goes in before the trigger exists and stays; each later insert succeeds and is deleted
// at once.
void kvWithATrigger(const std::string& path) {
    sqlFile(path,
            "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
            "NULL);"
            "INSERT INTO kv VALUES ('isMusicOn', 'bool', 'true');"
            "CREATE TRIGGER eat AFTER INSERT ON kv BEGIN DELETE FROM kv WHERE key = new.key; END;");
}

// The header's write version (byte 18) is past what SQLite writes: it opens read-only (found
// by fuzzing the store).
void headerForbidsWriting(const std::string& path) {
    {
        Store store(path);
        store.setBool("isMusicOn", true);
    }
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 100u);
    // Only the write version changes. The read version in the next byte stays valid, so the
    // content is still readable.
    bytes[18] = 10;
    writeFile(path, bytes);
}

// One key in the key index names another row's key: lookups and the rows disagree, which only
// a full integrity check sees (found by fuzzing the store).
void indexDisagreesWithRows(const std::string& path) {
    {
        Store store(path);
        for (int i = 1; i <= 6; ++i) store.setInt("Player_Selected_Color_" + std::to_string(i), i);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The index is the one SQLite makes for the primary key. Its root page and the page size give
    // its place in the file.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                                 "sqlite_schema WHERE type = 'index' AND tbl_name = 'kv'",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int(stmt, 0));
    const auto pageSize = static_cast<std::size_t>(sqlite3_column_int(stmt, 1));
    // The statement has to be finalized first, or sqlite3_close would refuse with a busy error.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::string bytes = readFile(path);
    // Pages count from 1: page 3 of 4096 bytes starts at 8192 and ends before 12288. The key's
    // text also stands in the table's own page, so the search starts at the index page and the
    // next check rejects a hit beyond it, or none.
    const std::size_t at = bytes.find("Player_Selected_Color_6", (page - 1) * pageSize);
    ASSERT_LT(at, page * pageSize);
    // One byte turns the entry for 6 into a second entry for 3. The length stays the same, so the
    // page is still well formed.
    bytes[at + std::string("Player_Selected_Color_").size()] = '3';
    writeFile(path, bytes);
}

TEST(ServicesStore, UnusableFileIsMovedAsideKeptAndLogged) {
    const Corruption cases[] = {{"not a database", notADatabase},
                                {"broken pages", brokenPages},
                                {"other tables", wrongSchema},
                                {"kv with other columns", wrongColumns},
                                {"index disagrees with the rows", indexDisagreesWithRows},
                                {"kv is a view", kvIsAView},
                                {"kv without its key", kvWithoutItsKey},
                                {"kv with a trigger", kvWithATrigger},
                                {"header forbids writing", headerForbidsWriting}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("store.db");
        c.make(path);
        // Taken before any Store sees the file, as the reference for the byte comparison.
        const std::string original = readFile(path);
        LogCapture logs;
        {
            Store store(path);
            // Some of the damaged files still hold a readable row; none of it may show up in the
            // replacement.
            EXPECT_TRUE(store.all().empty());
            store.setString("after", "works");
        }
        const auto aside = asideFiles(path);
        // Stops here on a wrong count, because the lines below index the first entry.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(readFile(aside[0]) == original);  // byte for byte, without dumping it
        const auto lines = logs.containing(aside[0]);
        EXPECT_EQ(lines.size(), 1u);
        // The replacement must be a good store itself: it keeps its value and is not moved aside
        // in turn.
        Store reopened(path);
        EXPECT_EQ(reopened.getString("after"), "works");
        EXPECT_EQ(asideFiles(path).size(), 1u);
    }
}

// A damaged row whose key is stored as a blob (found by fuzzing the store): lookups by key never
// reach it, so listings leave it out too, and a write of that key is read back.
TEST(ServicesStore, RowsWhoseKeyIsNotTextAreLeftAlone) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    {
        Store store(path);
        store.setString("Player_Name_1", "Zoë");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // A text column keeps a blob as it is, and SQLite never treats a blob as equal to text, so
    // this key differs from the text key of the same bytes.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES (CAST('isMusicOn' AS BLOB), 'bool', 'true')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture logs;
    Store store(path);
    EXPECT_EQ(logs.containing("1 row(s) whose key is not text").size(), 1u);
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_EQ(store.keysStartingWith(""), std::vector<std::string>{"Player_Name_1"});
    EXPECT_FALSE(store.getBool("isMusicOn"));
    store.setBool("isMusicOn", true);
    EXPECT_TRUE(store.getBool("isMusicOn"));
    const auto all = store.all();
    // Counts the new text row and the player's name; the blob row stays out of the listing.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("isMusicOn").value, "true");
    EXPECT_EQ(all.at("Player_Name_1").value, "Zoë");
    EXPECT_TRUE(asideFiles(path).empty());
}

TEST(ServicesStore, SecondCorruptionGetsItsOwnName) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    writeFile(path, "first broken file, long enough to be read as a header......");
    { Store store(path); }
    const auto first = asideFiles(path);
    ASSERT_EQ(first.size(), 1u);
    // Both moves can fall within the same second, where the time alone would give the same name
    // twice.
    writeFile(path, "second broken file, long enough to be read as a header.....");
    { Store store(path); }
    const auto both = asideFiles(path);
    ASSERT_EQ(both.size(), 2u);
    std::vector<std::string> contents = {readFile(both[0]), readFile(both[1])};
    // Compares by content, so the test does not depend on which name sorts first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first broken file, long enough to be read as a header......");
    EXPECT_EQ(contents[1], "second broken file, long enough to be read as a header.....");
}

TEST(ServicesStore, InMemoryStoreWorksQuietly) {
    LogCapture logs;
    // SQLite takes an empty path as a private temporary database, so both stores start empty.
    for (const char* path : {":memory:", ""}) {
        Store store(path);
        store.setString("a", "b");
        EXPECT_EQ(store.getString("a"), "b");
        EXPECT_EQ(store.all().size(), 1u);
    }
    EXPECT_TRUE(logs.all().empty());
    // The name must not have been taken as a relative file path.
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST(ServicesStore, StoreThatCannotBeCreatedStillWorksForTheRun) {
    TempDir dir;
    writeFile(dir.file("blocker"), "a file where a folder should be");
    LogCapture logs;
    // A path below a regular file cannot be opened or created, whatever the user's permissions.
    Store store(dir.file("blocker") + "/store.db");
    store.setInt("x", 5);
    EXPECT_EQ(store.getInt("x"), 5);
    EXPECT_EQ(logs.containing("cannot open").size(), 1u);
    // The file in the way must be left as it was.
    EXPECT_EQ(readFile(dir.file("blocker")), "a file where a folder should be");
}

}  // namespace
