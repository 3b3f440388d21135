/*
 * Pins down the JSON text that writeSavedGames produces and what readSavedGames makes of good,
 * edited and foreign text. Sample records go through the writer; the text is then searched, parsed
 * by picojson as a second opinion, or altered in place before it is read back and compared with
 * the source records. Array slots and keys share the same numbers, counted from 1, so
 * cookeryTag[2][1] is stored as cookeryTag_2_1. Tests on log output hold a LogCapture, whose
 * constructor empties the shared line buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#define PICOJSON_USE_INT64
#include <picojson.h>

#include "saves/saved_games.h"
#include "saves_test_records.h"

namespace {

using saves::readSavedGames;
using saves::writeSavedGames;
using saves_test::LogCapture;

// picojson::parse returns an empty string on success. The checks are EXPECT because a fatal
// assertion needs a void function, and the type test in the return keeps get from being called on
// a value of another type.
picojson::object parseObject(const std::string& text) {
    picojson::value v;
    const std::string error = picojson::parse(v, text);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(v.is<picojson::object>());
    return v.is<picojson::object>() ? v.get<picojson::object>() : picojson::object{};
}

std::vector<playareaInfo> roundTrip(const std::vector<playareaInfo>& records) {
    std::vector<playareaInfo> back;
    EXPECT_TRUE(readSavedGames(writeSavedGames(records), back));
    return back;
}

// Edits the first match only, so callers pass keys with both quotes: "Game_1" then cannot hit
// "Game_10". A missing match ends this helper but not the calling test, because ASSERT_NE returns
// from the function it stands in.
void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(SavesDocument, EmptyListIsAnEmptyObjectAndReadsBackEmpty) {
    EXPECT_EQ(writeSavedGames({}), "{}");
    // Starting with a record tells replacing from appending: {} is a valid store of no matches and
    // must clear the list.
    std::vector<playareaInfo> list{saves_test::midMatch()};
    EXPECT_TRUE(readSavedGames("{}", list));
    EXPECT_TRUE(list.empty());
}

TEST(SavesDocument, IsCompactSortedAndAllStrings) {
    const std::string text = writeSavedGames({saves_test::midMatch()});
    EXPECT_TRUE(text.starts_with(R"({"Game_1":{"CountGoOutSide_1":"5","CountGoOutSide_2":"6",)"
                                 R"("CountGoOutSide_3":"7","CountGoOutSide_4":"8",)"
                                 R"("TotalNoPlayer":"4","TotalNoPlayer_Original":"4",)"
                                 R"("completedGamePlayer":"0","cookeryTag_1_1":"0",)"))
        << text.substr(0, 300);
    EXPECT_NE(text.find(R"("cookeryTag_2_1":"3")"), std::string::npos);
    EXPECT_NE(text.find(R"("cookery_current_3_2":"-1")"), std::string::npos);
    EXPECT_NE(text.find(R"("currentDiceCount":"6")"), std::string::npos);
    EXPECT_NE(text.find(R"("isOneTimeGoOut_3":"1","isOneTimeGoOut_4":"0")"), std::string::npos);
    EXPECT_NE(text.find(R"("saveGameTime":"Sun, 5 Jan 2025 9:7:3")"), std::string::npos);
    EXPECT_NE(text.find(R"("cookery_position_1_1_x":"141.580994")"), std::string::npos);

    const picojson::object game = parseObject(text)["Game_1"].get<picojson::object>();
    // Six keys belong to the match; each of the four seats adds five of its own and six for each
    // of its four tokens, so 6 + 4 * 29 = 122.
    EXPECT_EQ(game.size(), 6u + 4u * (5u + 4u * 6u));
    for (const auto& [key, value] : game) EXPECT_TRUE(value.is<std::string>()) << key;
    // picojson keeps an object in a std::map and serializes without spaces, so getting the same
    // text back shows that the keys are sorted and nothing is padded.
    EXPECT_EQ(picojson::value(parseObject(text)).serialize(), text);
}

TEST(SavesDocument, ScaleOfASharedCellIsWrittenWithSixDecimalsAndReadBack) {
    const playareaInfo record = saves_test::midMatch();
    const std::string text = writeSavedGames({record});
    EXPECT_NE(text.find(R"("cookery_scale_1_1":"0.800000")"), std::string::npos);
    const auto back = roundTrip({record});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].cookery_scale[1][1], 0.8f);
    EXPECT_EQ(back[0].cookery_scale[2][3], 0.8f);
}

TEST(SavesDocument, TwelveMatchesComeBackInOrder) {
    std::vector<playareaInfo> records;
    for (int i = 1; i <= 12; ++i) {
        playareaInfo r = i % 3 == 0 ? saves_test::twoPlayerMatch() : saves_test::midMatch();
        r.saveGameTime = "match " + std::to_string(i);
        r.currentDiceCount = 1 + i % 6;
        records.push_back(r);
    }
    const std::string text = writeSavedGames(records);
    // As text, Game_10 comes before Game_2 because '1' is less than '2'. The reader must order by
    // number and not by position, or match 10 would come back second.
    EXPECT_LT(text.find("\"Game_10\""), text.find("\"Game_2\""));
    EXPECT_EQ(roundTrip(records), records);
}

TEST(SavesDocument, EachBoardWritesTheKeysOfItsSeatsOnly) {
    struct BoardCase {
        playareaInfo record;
        // Seats of the board, not players: a match with TotalNoPlayer_Original 2 uses the
        // four-seat board and writes four seats.
        int seats;
    };
    const BoardCase cases[] = {{saves_test::twoPlayerMatch(), 4},
                               {saves_test::midMatch(), 4},
                               {saves_test::fivePlayerMatch(), 5},
                               {saves_test::sixPlayerMatch(), 6}};
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.record.TotalNoPlayer_Original);
        const std::string text = writeSavedGames({c.record});
        const picojson::object game = parseObject(text)["Game_1"].get<picojson::object>();
        EXPECT_EQ(game.size(), 6u + static_cast<std::size_t>(c.seats) * 29u);
        const std::string last = std::to_string(c.seats);
        const std::string next = std::to_string(c.seats + 1);
        EXPECT_TRUE(game.contains("name_" + last));
        EXPECT_TRUE(game.contains("cookery_position_" + last + "_4_y"));
        EXPECT_FALSE(game.contains("name_" + next));
        EXPECT_FALSE(game.contains("cookeryTag_" + next + "_1"));
        EXPECT_FALSE(game.contains("cookeryTag_1_5"));

        const auto back = roundTrip({c.record});
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], c.record);
    }
}

TEST(SavesDocument, TwoPlayerMatchKeepsAllFourColours) {
    const playareaInfo record = saves_test::twoPlayerMatch();
    const auto back = roundTrip({record});
    ASSERT_EQ(back.size(), 1u);
    // Colours 2 and 4 play here, yet seats 1 and 3 are stored too, disabled and without names, so
    // slot numbers stay tied to colours after a reload.
    EXPECT_EQ(back[0].isPlayerEnable, record.isPlayerEnable);
    EXPECT_EQ(back[0].cookery_current[2][1], 20);
    EXPECT_EQ(back[0].cookeryTag[4][4], 5);
    EXPECT_EQ(back[0].name[2], "Player 2");
    EXPECT_EQ(back[0].name[1], "");
}

TEST(SavesDocument, NamesKeepQuotesSlashesAndNonAsciiText) {
    playareaInfo record = saves_test::midMatch();
    // The explicit length of 18 keeps the NUL inside the text and takes in the literal's closing
    // NUL; without it the string would stop after "nul".
    record.name[4] = std::string("tab\there, nul\0end", 18);
    const auto back = roundTrip({record});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, record.name);
}

TEST(SavesDocument, TextThatIsNotAnObjectLeavesTheListAsItWas) {
    // Nesting this deep could exhaust the stack of a parser that recurses for each bracket, so it
    // has to be refused like the other inputs.
    const std::string deep(200000, '[');
    const std::string inputs[] = {
        "", "   ", "{", "[]", "null", "\"Game_1\"", "42", R"({"Game_1":{}} trailing)", deep};
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text.substr(0, 30));
        LogCapture log;
        std::vector<playareaInfo> list{saves_test::midMatch(), saves_test::twoPlayerMatch()};
        const auto before = list;
        EXPECT_FALSE(readSavedGames(text, list));
        EXPECT_EQ(list, before);
        // Nothing stored is normal on a first launch; anything else says why it was not read.
        EXPECT_EQ(log.lines().size(), text.empty() ? 0u : 1u);
    }
}

TEST(SavesDocument, GapsInTheNumberingKeepWhatIsThereInOrder) {
    const playareaInfo a = saves_test::midMatch();
    const playareaInfo b = saves_test::twoPlayerMatch();
    const playareaInfo c = saves_test::sixPlayerMatch();
    std::string text = writeSavedGames({a, b, c});
    // After both edits a is number 7, b is 40 and c stays 3, so reading by number gives c, a, b.
    replaceOnce(text, "\"Game_1\"", "\"Game_7\"");
    replaceOnce(text, "\"Game_2\"", "\"Game_40\"");
    std::vector<playareaInfo> list;
    ASSERT_TRUE(readSavedGames(text, list));
    EXPECT_EQ(list, (std::vector<playareaInfo>{c, a, b}));
}

TEST(SavesDocument, OtherMembersAndRepeatedNumbersAreIgnored) {
    const playareaInfo a = saves_test::midMatch();
    const playareaInfo b = saves_test::twoPlayerMatch();
    std::string text = writeSavedGames({a, b});
    // Leaves two members named Game_1. The first, which holds a, is kept and the second counts as
    // left out.
    replaceOnce(text, "\"Game_2\"", "\"Game_1\"");
    // Goes in right after the opening brace, and its trailing comma joins it to the members that
    // follow. These five entries and the repeated Game_1 make the 6 expected below.
    text.insert(
        1, R"("Game_01":{},"Game_":{},"Game_x":{},"version":"2","Game_99999999999999999999":{},)");
    LogCapture log;
    std::vector<playareaInfo> list;
    std::size_t leftOut = 0;
    ASSERT_TRUE(readSavedGames(text, list, &leftOut));
    EXPECT_EQ(list, std::vector<playareaInfo>{a});
    EXPECT_EQ(leftOut, 6u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Saved games: 6 stored entries left out (Game_01: not a saved game; Game_: not a "
              "saved game; Game_x: not a saved game; ...)");
}

// One line however many are left out, and the time stays linear in the members.
TEST(SavesDocument, AMillionEmptyMembersAreCountedInOneLogLine) {
    std::string text = "{";
    // Counts down so that text order is the reverse of number order, while the log line must still
    // name Game_1 first. An empty member has no TotalNoPlayer_Original, which reads as 0 and is
    // refused.
    for (int i = 1000000; i >= 1; --i) text += "\"Game_" + std::to_string(i) + "\":{},";
    // A one-match text starts with the 10 characters {"Game_1": so substr(10) leaves the record
    // and the outer closing brace, which also ends the document built here.
    text += "\"Game_1000001\":" + writeSavedGames({saves_test::midMatch()}).substr(10);
    LogCapture log;
    std::vector<playareaInfo> list;
    std::size_t leftOut = 0;
    ASSERT_TRUE(readSavedGames(text, list, &leftOut));
    EXPECT_EQ(list, std::vector<playareaInfo>{saves_test::midMatch()});
    EXPECT_EQ(leftOut, 1000000u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].starts_with(
        "Saved games: 1000000 stored entries left out (Game_1: TotalNoPlayer_Original 0 is not"))
        << log.lines()[0];
}

// The text written before RapidJSON wrote it came from picojson: an unchanged list must keep its
// bytes, escapes of names included.
TEST(SavesDocument, TextIsByteForByteWhatPicojsonWritesForTheSameDocument) {
    std::vector<playareaInfo> records = {saves_test::midMatch(), saves_test::twoPlayerMatch(),
                                         saves_test::fivePlayerMatch(),
                                         saves_test::sixPlayerMatch()};
    records[0].name[1] = "a/b \\ \"q\" \b\f\n\r\t \x01\x1f\x7f Zoë 日本";
    records[1].saveGameTime = std::string("nul\0 inside", 12);
    // 1e30 has 31 digits before the point, and the tiny negative number below rounds to zero in
    // six decimals: both are edge cases of number formatting.
    records[2].cookery_scale[1][1] = 1e30f;
    records[3].cookery_position[2][2] = {-0.0000004f, 123456.789f};
    // Makes twelve records, so the writer has to place Game_10 to Game_12 between Game_1 and
    // Game_2.
    for (int i = 0; i < 8; ++i) records.push_back(records[static_cast<std::size_t>(i % 4)]);
    const std::string text = writeSavedGames(records);
    EXPECT_EQ(picojson::value(parseObject(text)).serialize(), text);
    EXPECT_NE(text.find(R"(a\/b \\ \"q\" \b\f\n\r\t \u0001\u001f\u007f Zoë 日本)"),
              std::string::npos);
}

TEST(SavesDocument, MissingKeysAndNonStringValuesReadAsDefaults) {
    std::string text = writeSavedGames({saves_test::midMatch()});
    replaceOnce(text, R"(,"saveGameTime":"Sun, 5 Jan 2025 9:7:3")", "");
    // A bare 9 is not a string, so it reads as 0, just as a missing key would; the match itself is
    // kept.
    replaceOnce(text, R"("cookery_zorder_1_1":"9")", R"("cookery_zorder_1_1":9)");
    replaceOnce(text, R"("name_1":"Ann")", R"("name_1":["Ann"])");
    std::vector<playareaInfo> list;
    ASSERT_TRUE(readSavedGames(text, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].saveGameTime, "");
    EXPECT_EQ(list[0].cookery_zorder[1][1], 0);
    EXPECT_EQ(list[0].name[1], "");
    EXPECT_EQ(list[0].name[2], "Bob \"the /Builder\"");
}

TEST(SavesDocument, NumbersAreReadFromTheStartOfTheirText) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Reading skips leading spaces, takes an optional sign and stops at the first character that
    // does not fit, so 3.9 gives 3 and 0x1F gives 0. Values beyond int are clamped to its limits.
    const IntCase ints[] = {{"7", 7},
                            {"  7", 7},
                            {"+3", 3},
                            {"-12", -12},
                            {"3abc", 3},
                            {"3.9", 3},
                            {"abc", 0},
                            {"", 0},
                            {"0x1F", 0},
                            {"- 4", 0},
                            {"99999999999", INT_MAX},
                            {"-99999999999", INT_MIN}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        std::string text = writeSavedGames({saves_test::midMatch()});
        replaceOnce(text, R"("cookery_zorder_1_1":"9")",
                    std::string(R"("cookery_zorder_1_1":")") + c.text + "\"");
        std::vector<playareaInfo> list;
        ASSERT_TRUE(readSavedGames(text, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].cookery_zorder[1][1], c.value);
    }

    struct FloatCase {
        const char* text;
        float value;
    };
    // Unlike integers, reals out of range become 0 instead of being clamped: 1e999 exceeds even a
    // double, and 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    const FloatCase reals[] = {{"0.800000", 0.8f}, {" 1.5x", 1.5f}, {"-2.25", -2.25f},
                               {"+.5", 0.5f},      {"1e2", 100.0f}, {"7", 7.0f},
                               {"nan", 0.0f},      {"inf", 0.0f},   {"1e999", 0.0f},
                               {"1e39", 0.0f},     {".", 0.0f},     {"", 0.0f}};
    for (const FloatCase& c : reals) {
        SCOPED_TRACE(c.text);
        std::string text = writeSavedGames({saves_test::midMatch()});
        replaceOnce(text, R"("cookery_scale_1_1":"0.800000")",
                    std::string(R"("cookery_scale_1_1":")") + c.text + "\"");
        std::vector<playareaInfo> list;
        ASSERT_TRUE(readSavedGames(text, list));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].cookery_scale[1][1], c.value);
    }
}

}  // namespace
