// Ludo against the computer in the real program, by touch: the mode screen, the computer's
// setup with colour 2 and a new name, Play, and a match the bot plays for the human to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"

namespace e2e {
namespace {

using rapidjson::Value;

TEST(ComputerMatch, SetUpByTouchAndPlayedByTheBotToItsResult) {
    Sandbox box;
    const Outcome r = box.script(
        "wait 5.5\n"
        "tapon MN_play.png\n"
        "wait 2\n"
        "tapon LV_ludo.png\n"
        "wait 2\n"
        "tapon LV_computer.png\n"
        "wait 2\n"
        "tapon LV_C_Color1_2.png\n"
        "wait 1\n"
        "tapon You\n"
        "wait 0.5\n"
        "erase 3\n"
        "type Zoë\n"
        "enter\n"
        "wait 0.5\n"
        "tapon MN_play.png\n"
        "until scene 3\n"
        "wait 1\n"
        "dump state\n"
        "autoplay on\n"
        "until result 2000\n"
        "wait 1\n"
        "dump state\n",
        {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u);  // two dumps, two untils
    ASSERT_TRUE(lines[0]["found"].GetBool());
    ASSERT_TRUE(lines[2]["found"].GetBool()) << "no result within the time";

    // The board: the chosen colour against the one across, the name stored by Play.
    const Value& start = lines[1];
    ASSERT_STREQ(start["scene"].GetString(), "PlayArea_1");
    EXPECT_EQ(start["setup"]["UserPlayerNo"].GetInt(), 2);
    EXPECT_EQ(start["setup"]["ComputerPlayer"].GetInt(), 4);
    EXPECT_EQ(start["setup"]["TotalNoPlayer"].GetInt(), 2);
    EXPECT_STREQ(start["store"]["Computer_Player_name"].GetString(), "Zoë");
    const Value& match = start["match"];
    ASSERT_TRUE(match.IsObject());
    EXPECT_STREQ(match["board"].GetString(), "computer");
    EXPECT_EQ(match["currentPlayer"].GetInt(), 2);
    EXPECT_FALSE(match.HasMember("isSavePopupOpen"));
    EXPECT_EQ(match["tokens"].Size(), 16u);

    // The trace: the deal names both colours; the match ends at the first finish, the winner
    // first, the names by role; nothing is saved.
    Outcome trace;
    trace.out = box.read("trace.jsonl");
    std::vector<std::string> rows;
    int deals = 0, finishes = 0, saves = 0, humanRolls = 0, computerRolls = 0;
    for (const auto& e : trace.lines()) {
        const std::string ev = e["ev"].GetString();
        if (ev == "deal") {
            ++deals;
            EXPECT_STREQ(e["board"].GetString(), "computer");
            EXPECT_EQ(e["human"].GetInt(), 2);
            EXPECT_EQ(e["computer"].GetInt(), 4);
            EXPECT_EQ(e["first"].GetInt(), 2);
        } else if (ev == "roll") {
            ++(e["seat"].GetInt() == 2 ? humanRolls : computerRolls);
        } else if (ev == "finish") {
            ++finishes;
        } else if (ev == "save") {
            ++saves;
        } else if (ev == "result") {
            for (const Value& row : e["rows"].GetArray())
                rows.push_back(std::to_string(row[0].GetInt()) + " " + row[1].GetString() + " " +
                               row[2].GetString());
        }
    }
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_GT(humanRolls, 10);
    EXPECT_GT(computerRolls, 10);
    ASSERT_EQ(rows.size(), 2u);
    const bool humanWon = rows[0].starts_with("2 ");
    EXPECT_EQ(rows[0], humanWon ? "2 Zoë Winner" : "4 Computer Winner");
    EXPECT_EQ(rows[1], humanWon ? "4 Computer Loser" : "2 Zoë Loser");

    const Value& end = lines[3];
    ASSERT_TRUE(end["match"].IsObject());
    EXPECT_STREQ(end["match"]["popup"].GetString(), "result");
    EXPECT_TRUE(end["match"]["matchOver"].GetBool());
    EXPECT_EQ(end["saved"].Size(), 0u);
}

}  // namespace
}  // namespace e2e
