// The menus of the real program, by touch: from the main menu to a four-player match with a
// renamed player, saved from the board and resumed from the saved-games list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program.h"

namespace e2e {
namespace {

using rapidjson::Value;


// What a match keeps through a save and a resume: everything but the counts a resumed match
// starts afresh and the seats the menus left before it.
bool keptThroughResume(const std::string& field) {
    // The names are those of the match dump. A field not named here is compared, so a field newly
    // added to the dump must survive the resume unless it is listed.
    return field != "rollsWithoutSix" && field != "rollsThisTurn" && field != "enabledAtStart";
}

// Every field of the match dumped before a save is the same after the resume.
void expectSameMatch(const Value& before, const Value& after) {
    // A failed ASSERT leaves only this helper, not the test that called it. The test is marked as
    // failed but goes on with its next line.
    ASSERT_TRUE(after.IsObject());
    int compared = 0;
    // The loop walks the fields of the earlier dump, so a field that only the resumed match has
    // goes unnoticed.
    for (auto m = before.MemberBegin(); m != before.MemberEnd(); ++m) {
        const std::string field = m->name.GetString();
        if (!keptThroughResume(field)) continue;
        // RapidJSON's operator[] needs the member to exist, so its presence is asserted before the
        // value is read.
        ASSERT_TRUE(after.HasMember(m->name)) << field;
        // RapidJSON compares whole values here, nested arrays and objects included, so one token
        // out of place inside "tokens" fails the whole field.
        EXPECT_EQ(m->value, after[m->name]) << field;
        ++compared;
    }
    // Without a lower bound the loop would pass on a dump with few or no fields. At least eleven
    // must have been compared.
    EXPECT_GT(compared, 10);
}

// The match is dumped just before it is saved and again after it is resumed, and the two dumps are
// compared field by field. The bot has to be off before the first dump, or turns played between
// the dump and the save would show up as differences. "erase 8" removes the eight characters of
// "Player 2" before the new name is typed.
TEST(Menus, AMatchSavedFromTheBoardIsListedAndResumesAsItWasLeft) {
    Sandbox box;
    const Outcome r = box.script(std::string(kToTheSetup) +
                                     "tapon button_4player.png\n"
                                     "wait 0.5\n"
                                     "tapon Player 2 1\n"
                                     "erase 8\n"
                                     "type Zoë\n"
                                     "enter\n"
                                     "dump state\n"
                                     "tapon MN_play.png\n"
                                     "until scene 2\n"
                                     "wait 1\n"
                                     "autoplay on\n"
                                     "until turn 30\n"
                                     "until turn 30\n"
                                     "until turn 30\n"
                                     "autoplay off\n"
                                     "wait 3\n"
                                     "dump state\n"
                                     "key back\n"
                                     "wait 1.2\n"
                                     "tapon removeplayer_yes.png\n"
                                     "wait 1.2\n"
                                     "tapon removeplayer_yes.png\n"
                                     "until scene 3\n"
                                     "wait 1.5\n"
                                     "dump state\n"
                                     "tapon loadSavedGame.png\n"
                                     "wait 1.2\n"
                                     "tapon SG_play.png\n"
                                     "wait 1\n"
                                     "dump state\n",
                                 {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 9u);  // four dumps, five untils

    // Renamed on the setup screen.
    const Value& setup = lines[0];
    EXPECT_STREQ(setup["scene"].GetString(), "LevelScreen_multiplayer");
    EXPECT_STREQ(setup["setup"]["Player_name"][2].GetString(), "Zoë");

    // On the board: four seats, the new name at colour 2, stored by Play.
    const Value& played = lines[5];
    ASSERT_STREQ(played["scene"].GetString(), "PlayArea");
    EXPECT_EQ(played["setup"]["TotalNoPlayer"].GetInt(), 4);
    // Colours count from 1 and index the array directly, so entry 0 is not looked at.
    for (int colour = 1; colour <= 4; ++colour)
        EXPECT_TRUE(played["setup"]["isPlayerEnable"][colour].GetBool()) << colour;
    EXPECT_STREQ(played["setup"]["Player_name_color_wice"][2].GetString(), "Zoë");
    EXPECT_STREQ(played["store"]["Player_Name_2"].GetString(), "Zoë");
    // This is a reference into lines, not a copy, so lines must stay alive and unchanged until the
    // comparison at the end.
    const Value& before = played["match"];
    ASSERT_TRUE(before.IsObject());
    // The popup is one of the fields compared after the resume, so a null here also requires the
    // resumed match to show no popup.
    EXPECT_TRUE(before["popup"].IsNull());

    // Back on the setup screen, the saved match is in the list and in the store.
    const Value& listed = lines[7];
    EXPECT_STREQ(listed["scene"].GetString(), "LevelScreen_multiplayer");
    ASSERT_EQ(listed["saved"].Size(), 1u);
    EXPECT_STREQ(listed["saved"][0]["name"][2].GetString(), "Zoë");
    EXPECT_EQ(listed["saved"][0]["TotalNoPlayer_Original"].GetInt(), 4);
    ASSERT_TRUE(listed["store"].HasMember("savedGameData"));
    // The store keeps the saved games as one string, so the entry is looked for as text inside it.
    EXPECT_NE(std::string(listed["store"]["savedGameData"].GetString()).find("Game_1"),
              std::string::npos);

    // Resumed: the same match, off the list; the store keeps it until the match ends.
    const Value& resumed = lines[8];
    ASSERT_STREQ(resumed["scene"].GetString(), "PlayArea");
    EXPECT_EQ(resumed["saved"].Size(), 0u);
    // The whole stored string must be equal, so even writing the same match back in another form
    // during the resume would fail here.
    EXPECT_EQ(resumed["store"]["savedGameData"], listed["store"]["savedGameData"]);
    EXPECT_TRUE(resumed["setup"]["isLoadSaveGame"].GetBool());
    expectSameMatch(before, resumed["match"]);
}

// Five and six players: Play opens their board, the bot plays it, the match is saved from the
// quit popup and the saved-games list resumes it on the same board.
TEST(Menus, FiveAndSixPlayersPlayOnTheirOwnBoardsAndResumeThere) {
    for (const int players : {5, 6}) {
        SCOPED_TRACE(players);
        const std::string board = "PlayArea_" + std::to_string(players) + "_PL";
        // A new sandbox for each count keeps the match saved with five players out of the list
        // that the six-player run opens.
        Sandbox box;
        const Outcome r = box.script(std::string(kToTheSetup) + "tapon button_4player.png\n" +
                                         "wait 0.5\ntapon button_" + std::to_string(players) +
                                         "player.png\nwait 0.5\ntapon MN_play.png\n"
                                         "until deal 3\nwait 1\nautoplay on\n"
                                         "wait 40\nautoplay off\nwait 3\ndump state\nkey back\n"
                                         "wait 1.2\ntapon removeplayer_yes.png\nwait 1.2\n"
                                         "tapon removeplayer_yes.png\nuntil scene 3\n"
                                         "wait 1.5\ntapon loadSavedGame.png\nwait 1.2\n"
                                         "tapon SG_play.png\nwait 1\ndump state\n",
                                     {"--seed", "5", "--trace", "trace.jsonl"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = r.lines();
        // In script order: the wait for the deal, the dump before the save, the wait for the setup
        // scene, the dump after the resume.
        ASSERT_EQ(lines.size(), 4u);  // two dumps, two untils

        const Value& played = lines[1];
        ASSERT_STREQ(played["scene"].GetString(), board.c_str());
        const Value& match = played["match"];
        ASSERT_TRUE(match.IsObject());
        EXPECT_EQ(match["board"].GetInt(), players);
        EXPECT_EQ(match["TotalNoPlayer_Original"].GetInt(), players);
        // Four tokens to a seat: 20 for five players, 24 for six. The unsigned 4u keeps both sides
        // of the comparison unsigned.
        ASSERT_EQ(match["tokens"].Size(), 4u * players);
        const std::string die = match["die"]["picture"].GetString();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: with player 3 to move, the picture's name must begin with "Dice_3_".
        EXPECT_EQ(die.rfind("Dice_" + std::to_string(match["currentPlayer"].GetInt()) + "_", 0), 0u)
            << die;

        const Value& resumed = lines[3];
        ASSERT_STREQ(resumed["scene"].GetString(), board.c_str());
        EXPECT_EQ(resumed["saved"].Size(), 0u);
        expectSameMatch(match, resumed["match"]);

        // No run produced this Outcome. Only its out is filled, so that lines() splits and parses
        // the trace just as it does the program's output.
        Outcome trace;
        trace.out = box.read("trace.jsonl");
        int deals = 0, resumes = 0, moves = 0;
        for (const auto& e : trace.lines()) {
            const std::string ev = e["ev"].GetString();
            if (ev == "deal") {
                ++deals;
                // The board is a number on these boards but a string such as "snakes" on others,
                // so the getter has to fit the board under test.
                EXPECT_EQ(e["board"].GetInt(), players);
                EXPECT_EQ(e["seats"].Size(), static_cast<rapidjson::SizeType>(players));
            } else if (ev == "resume") {
                ++resumes;
                EXPECT_EQ(e["board"].GetInt(), players);
                EXPECT_EQ(e["record"]["TotalNoPlayer_Original"].GetInt(), players);
            } else if (ev == "move") {
                ++moves;
            }
        }
        // A resume is traced as an event of its own and must not deal again, so the one deal comes
        // from Play and the one resume from the saved-games list.
        EXPECT_EQ(deals, 1);
        EXPECT_EQ(resumes, 1);
        EXPECT_GT(moves, 10);
    }
}

TEST(Menus, AShareHandsTheHostTheFullPathOfThePictureWithARelativeDataFolder) {
    Sandbox box;  // its runs pass "--data data"
    const Outcome r = box.script(std::string(kToTheSetup) +
                                     "tapon button_4player.png\n"
                                     "wait 0.5\n"
                                     "tapon MN_play.png\n"
                                     "until scene 2\n"
                                     "wait 1\n"
                                     "autoplay on\n"
                                     "until result 3600\n"
                                     "autoplay off\n"
                                     "wait 6\n"
                                     "tapon setting_4.png\n"
                                     "wait 1\n",
                                 {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> shared;
    for (const auto& call : eventsNamed(box, "trace.jsonl", "host"))
        if (std::string(call["method"].GetString()) == "sharePhoto")
            shared.push_back(call["arg"].GetString());
    // Exactly one call is required before the first entry is read: a tap that shares nothing fails
    // here, and so does one that shares twice.
    ASSERT_EQ(shared.size(), 1u) << r.err;
    const std::filesystem::path picture = shared[0];
    EXPECT_TRUE(picture.is_absolute()) << picture;
    // The check asks whether both paths lead to the same file on disk, not whether they are
    // spelled alike, so a symbolic link in the sandbox's path does no harm. It cannot succeed if
    // the picture was never written.
    EXPECT_TRUE(std::filesystem::equivalent(picture, box.path("data/Saved_Image.png")));
}

TEST(Menus, SnakesAndLaddersOffersTwoToFourPlayersAndNoSavedGames) {
    Sandbox box;
    // The last tap is meant to fail and end the run with an error, so the dump has to come before
    // it.
    const Outcome r = box.script(
        "wait 5.5\ntapon MN_play.png\nwait 2\ntapon LV_snakes_and_ladders.png\nwait 2\n"
        "tapon LV_multi_player.png\nwait 2\ndump state\ntapon button_4player.png\nwait 0.5\n"
        "tapon button_5player.png\n");
    EXPECT_EQ(r.status, 2);  // there is no five-player button to tap
    EXPECT_NE(r.err.find("button_5player.png"), std::string::npos) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0]["scene"].GetString(), "LevelScreen_multiplayer");
    EXPECT_EQ(lines[0]["setup"]["GameMode"].GetInt(), 2);
    EXPECT_FALSE(lines[0]["setup"]["isComputerEnable"].GetBool());
}

// Three people through the menus to a Snakes and Ladders match that the bot plays to its result:
// the dump names the board and its fields, the trace tells every move, climb and slide.
TEST(Menus, SnakesAndLaddersIsPlayedToItsResultByTheBot) {
    Sandbox box;
    const Outcome r = box.script(
        "wait 5.5\ntapon MN_play.png\nwait 2\ntapon LV_snakes_and_ladders.png\nwait 2\n"
        "tapon LV_multi_player.png\nwait 2\ntapon button_3player.png\nwait 0.5\n"
        "tapon MN_play.png\nuntil scene 2\nwait 1\ndump state\nautoplay on\n"
        "until result 1200\nwait 4\ndump state\n",
        {"--trace", "trace.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u);
    const Value& start = lines[1];
    ASSERT_STREQ(start["scene"].GetString(), "PlayArea_Snack");
    const Value& match = start["match"];
    ASSERT_TRUE(match.IsObject());
    EXPECT_STREQ(match["board"].GetString(), "snakes");
    EXPECT_EQ(match["tokenCell"].Size(), 10u);
    // The dump lists four tokens although three people play; the deal further down names only the
    // three seats.
    EXPECT_EQ(match["tokens"].Size(), 4u);
    EXPECT_EQ(match["tokens"][0]["token"].GetInt(), 1);
    EXPECT_EQ(match["die"]["tag"].GetInt(), 1);
    EXPECT_TRUE(lines[2]["found"].GetBool());
    const Value& end = lines[3]["match"];
    EXPECT_STREQ(end["popup"].GetString(), "result");

    // Both stay null until their event is met, which is what the IsObject checks after the loop
    // rely on.
    rapidjson::Document deal, result;
    int moves = 0, rides = 0;
    const std::string trace = box.read("trace.jsonl");
    size_t at = 0;
    while (at < trace.size()) {
        const size_t eol = trace.find('\n', at);
        // If the last line has no newline, eol is npos and substr stops at the end of the text.
        // For "a\nb" the loop takes "a", moves to 2, takes "b" and then ends at 3. An empty line
        // would fail the parse below.
        const std::string line = trace.substr(at, eol - at);
        at = eol == std::string::npos ? trace.size() : eol + 1;
        rapidjson::Document e;
        e.Parse(line.c_str());
        ASSERT_FALSE(e.HasParseError()) << line;
        const std::string ev = e["ev"].GetString();
        // The parsed event is gone at the end of each pass, so it is copied deeply into memory
        // that the outer document owns.
        if (ev == "deal") deal.CopyFrom(e, deal.GetAllocator());
        if (ev == "result") result.CopyFrom(e, result.GetAllocator());
        if (ev == "ladder" || ev == "snake") {
            ++rides;
            EXPECT_NE(e["from"].GetInt(), e["to"].GetInt());
        }
        if (ev != "move") continue;
        ++moves;
        EXPECT_EQ(e["token"].GetInt(), 1) << line;
        // A position is a pair whose first number is the cell; the second stays 0 on this board.
        EXPECT_EQ(e["from"][1].GetInt(), 0) << line;
        EXPECT_EQ(e["to"][1].GetInt(), 0) << line;
        // A move lists one cell for each step: from cell 5 to cell 9 it must list 4. The size
        // cannot be negative, so a move never goes backwards; slides are traced as "snake" events
        // instead.
        EXPECT_EQ(int(e["cells"].Size()), e["to"][0].GetInt() - e["from"][0].GetInt()) << line;
    }
    ASSERT_TRUE(deal.IsObject());
    EXPECT_STREQ(deal["board"].GetString(), "snakes");
    EXPECT_EQ(deal["seats"].Size(), 3u);
    // The limits are checked by value whatever their keys are, and both 5 and 10 are allowed.
    for (auto m = deal["limits"].MemberBegin(); m != deal["limits"].MemberEnd(); ++m)
        EXPECT_TRUE(m->value.GetInt() >= 5 && m->value.GetInt() <= 10);
    EXPECT_GT(moves, 10);
    // At least one climb or slide has to happen in this particular match, so a change to the board
    // or to how the dice are drawn can affect this line.
    EXPECT_GT(rides, 0);
    ASSERT_TRUE(result.IsObject());
    const Value& rows = result["rows"];
    ASSERT_EQ(rows.Size(), 3u);
    EXPECT_STREQ(rows[0][2].GetString(), "Winner");
    // A row holds the seat, the name and the role. The winner's seat indexes tokenCell, and its
    // token must stand on cell 100, the end of the board.
    EXPECT_EQ(end["tokenCell"][rows[0][0].GetInt()].GetInt(), 100);
    EXPECT_STREQ(rows[1][2].GetString(), "Loser");
    EXPECT_STREQ(rows[2][2].GetString(), "Loser");
}

// The dice and the bot's picks follow --seed: the same seed replays a match, another seed plays
// another one.
TEST(Menus, TheSeedDecidesTheMatch) {
    const std::string script = std::string(kToTheSetup) +
                               "tapon button_4player.png\nwait 0.5\ntapon MN_play.png\n"
                               "wait 2\nautoplay on\nwait 30\n";
    // Each call plays in a new sandbox, so nothing stored by one run can influence the next and
    // only the seed differs.
    const auto rolls = [&](const char* seed) {
        Sandbox box;
        const Outcome r = box.script(script, {"--seed", seed, "--trace", "trace.jsonl"});
        // ASSERT_EQ would not compile here, because it returns without a value and this lambda
        // returns a string.
        EXPECT_EQ(r.status, 0) << r.err;
        std::string seen;
        Outcome trace;
        trace.out = box.read("trace.jsonl");
        for (const auto& e : trace.lines()) {
            if (std::string(e["ev"].GetString()) == "roll") {
                // One roll becomes "seat:value ", so seat 1 rolling a 6 adds "1:6 ". The order of
                // the rolls is kept, so equal strings mean the same rolls by the same seats in the
                // same order.
                seen += std::to_string(e["seat"].GetInt()) + ":" +
                        std::to_string(e["value"].GetInt()) + " ";
            }
        }
        return seen;
    };
    const std::string first = rolls("11");
    // A roll takes four characters, so more than 40 means at least 11 rolls. This keeps two empty
    // strings from passing as a replay.
    EXPECT_GT(first.size(), 40u) << "the bot should have rolled for a while: " << first;
    EXPECT_EQ(first, rolls("11"));
    EXPECT_NE(first, rolls("12"));
}

TEST(Menus, TheBuiltInDemoGoesByTouchThroughTheMenusToAFinishedMatch) {
    Sandbox box;
    // No script is given: with --autoplay the program makes its own taps and reports them on the
    // error stream, which is searched below.
    const Outcome r = box.run({"--headless", "--autoplay", "--data", "data", "--seed", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* step :
         {"Demo: MainScreen: tap MN_play.png", "Demo: GameSelection: tap LV_ludo.png",
          "Demo: LevelScreen: tap LV_multi_player.png",
          "Demo: LevelScreen_multiplayer: tap button_4player.png", "Demo: PlayArea reached",
          "Demo: the match is over"}) {
        // Each step is searched for in the whole log on its own, so this shows that it happened
        // but not in which order.
        EXPECT_NE(r.err.find(step), std::string::npos) << step;
    }
    EXPECT_TRUE(std::filesystem::exists(box.path("data/demo_match.png")));
    EXPECT_TRUE(std::filesystem::exists(box.path("data/demo_result.png")));
}

}  // namespace
}  // namespace e2e
