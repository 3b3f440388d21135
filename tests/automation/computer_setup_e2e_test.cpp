// The computer-match setup of the real program, by touch: from the main menu to the match
// against the computer with a chosen colour and a typed name, and that match played by the bot
// to its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"

namespace e2e {
namespace {

using rapidjson::Value;

// From the main menu to the computer-match setup.
const std::string kToTheComputerSetup = std::string(kToTheLudoModes) +
                                "tapon LV_computer.png\n"
                                "wait 2\n";

// Colour 2 and the name "Zoë".
constexpr const char* kColourTwoForZoe =
    "tapon LV_C_Color1_2.png\n"
    "wait 0.5\n"
    "tapon player_name_editbox.png\n"
    "erase 3\n"
    "type Zoë\n"
    "enter\n";

// The first node of the tree showing `picture`, or null.
const Value* findPicture(const Value& node, const char* picture) {
    if (node["picture"].IsString() && std::string(node["picture"].GetString()) == picture)
        return &node;
    for (const Value& child : node["children"].GetArray())
        if (const Value* found = findPicture(child, picture)) return found;
    return nullptr;
}

TEST(ComputerSetup, ByTouchFromTheMainMenuToTheMatchAgainstTheComputer) {
    Sandbox box;
    const Outcome r = box.script(
        kToTheComputerSetup + "dump state\n" + kColourTwoForZoe +
        "dump tree\n"
        "tapon MN_play.png\n"
        "until scene 2\n"
        "wait 0.5\n"
        "dump state\n"
        "key back\n"
        "wait 1.5\n"
        "dump state\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 5u);  // three state dumps, a tree, an until

    const Value& entered = lines[0];
    EXPECT_STREQ(entered["scene"].GetString(), "LevelScreen_computer");
    EXPECT_EQ(entered["setup"]["GameType"].GetInt(), 1);
    EXPECT_TRUE(entered["setup"]["isComputerEnable"].GetBool());
    EXPECT_STREQ(entered["setup"]["Computer_Player_name"].GetString(), "You");

    // Colour 2 chosen: the marker sits on its button; the typed name is on the plate.
    const Value& tree = lines[1];
    const Value* marker = findPicture(tree, "LV_C_Color2_2.png");
    const Value* button = findPicture(tree, "LV_C_Color1_2.png");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*marker)["wx"].GetDouble(), (*button)["wx"].GetDouble());
    EXPECT_EQ((*marker)["wy"].GetDouble(), (*button)["wy"].GetDouble());
    EXPECT_EQ(findPicture(tree, "LV_C_Color2_1.png"), nullptr);

    EXPECT_TRUE(lines[2]["found"].GetBool());

    const Value& match = lines[3];
    EXPECT_STREQ(match["scene"].GetString(), "PlayArea_1");
    const Value& setup = match["setup"];
    EXPECT_EQ(setup["UserPlayerNo"].GetInt(), 2);
    EXPECT_EQ(setup["ComputerPlayer"].GetInt(), 4);
    EXPECT_EQ(setup["TotalNoPlayer"].GetInt(), 2);
    EXPECT_EQ(setup["GameMode"].GetInt(), 1);
    for (int colour = 1; colour <= 4; ++colour)
        EXPECT_EQ(setup["isPlayerEnable"][colour].GetBool(), colour == 2 || colour == 4) << colour;
    EXPECT_STREQ(setup["Computer_Player_name"].GetString(), "Zoë");
    EXPECT_STREQ(match["store"]["Computer_Player_name"].GetString(), "Zoë");

    // The match's back key leads to the setup again, the name kept.
    const Value& back = lines[4];
    EXPECT_STREQ(back["scene"].GetString(), "LevelScreen_computer");
    EXPECT_STREQ(back["setup"]["Computer_Player_name"].GetString(), "Zoë");
}

// The match opened that way, played by the bot for the human's colour: the deal names both
// colours, the first finish ends it with the winner's row first, and nothing is saved.
TEST(ComputerSetup, TheMatchItOpensIsPlayedByTheBotToItsResult) {
    Sandbox box;
    const Outcome r = box.script(kToTheComputerSetup + kColourTwoForZoe +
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
    ASSERT_EQ(lines.size(), 4u);  // two untils, two state dumps
    ASSERT_TRUE(lines[2]["found"].GetBool()) << "no result within the time";

    const Value& start = lines[1]["match"];
    ASSERT_TRUE(start.IsObject());
    EXPECT_STREQ(start["board"].GetString(), "computer");
    EXPECT_EQ(start["currentPlayer"].GetInt(), 2);
    EXPECT_EQ(start["tokens"].Size(), 16u);
    EXPECT_FALSE(start.HasMember("isSavePopupOpen"));

    const auto deals = eventsNamed(box, "trace.jsonl", "deal");
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_STREQ(deals[0]["board"].GetString(), "computer");
    EXPECT_EQ(deals[0]["human"].GetInt(), 2);
    EXPECT_EQ(deals[0]["computer"].GetInt(), 4);
    EXPECT_EQ(deals[0]["first"].GetInt(), 2);
    int rolls[5] = {};
    for (const auto& e : eventsNamed(box, "trace.jsonl", "roll")) ++rolls[e["seat"].GetInt()];
    EXPECT_GT(rolls[2], 10);
    EXPECT_GT(rolls[4], 10);
    EXPECT_EQ(eventsNamed(box, "trace.jsonl", "finish").size(), 1u);
    EXPECT_TRUE(eventsNamed(box, "trace.jsonl", "save").empty());

    const auto results = eventsNamed(box, "trace.jsonl", "result");
    ASSERT_EQ(results.size(), 1u);
    std::vector<std::string> rows;
    for (const Value& row : results[0]["rows"].GetArray())
        rows.push_back(std::to_string(row[0].GetInt()) + " " + row[1].GetString() + " " +
                       row[2].GetString());
    ASSERT_EQ(rows.size(), 2u);
    const bool humanWon = rows[0].starts_with("2 ");
    EXPECT_EQ(rows[0], humanWon ? "2 Zoë Winner" : "4 Computer Winner");
    EXPECT_EQ(rows[1], humanWon ? "4 Computer Loser" : "2 Zoë Loser");

    const Value& end = lines[3];
    EXPECT_STREQ(end["match"]["popup"].GetString(), "result");
    EXPECT_TRUE(end["match"]["matchOver"].GetBool());
    EXPECT_EQ(end["saved"].Size(), 0u);
}

}  // namespace
}  // namespace e2e
