// The computer-match setup of the real program, by touch: from the main menu to the match
// against the computer with a chosen colour and a typed name.
#include <gtest/gtest.h>

#include <string>

#include "program.h"

namespace e2e {
namespace {

using rapidjson::Value;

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
        "wait 5.5\n"
        "tapon MN_play.png\n"
        "wait 2\n"
        "tapon LV_ludo.png\n"
        "wait 2\n"
        "tapon LV_computer.png\n"
        "wait 2\n"
        "dump state\n"
        "tapon LV_C_Color1_2.png\n"
        "wait 0.5\n"
        "tapon player_name_editbox.png\n"
        "erase 3\n"
        "type Zoë\n"
        "enter\n"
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

}  // namespace
}  // namespace e2e
