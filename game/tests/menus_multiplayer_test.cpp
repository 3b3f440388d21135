/*
 * Drives the multiplayer setup screen with simulated taps, typing and elapsed time, then checks
 * what it shows and the global match state it leaves for the boards. Each test writes globals such
 * as the stored pair or the three-player colours before it opens the screen, because the screen
 * reads them while it is built. Tapping a colour or a pair changes only that selection; seats and
 * names by colour follow when Play is tapped. The waits between taps belong to the scenarios,
 * since a count button ignores touches during its click pulse and Play changes the scene after a
 * delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/draw.h"
#include "engine/widgets.h"
#include "menus/LevelScreen_multiplayer.h"
#include "menus_support.h"
#include "saves_test_records.h"

namespace {

using menus_test::MenuTest;

// Values for GameMode. The first offers two to six players, the second two to four and a board of
// its own.
constexpr int kLudo = 1;
constexpr int kSnakes = 2;

class MultiplayerTest : public MenuTest {
  protected:
    // GameMode has to be set before createScene, because the build decides from it which count
    // buttons and panels exist. Tests that loop over cases call this again for each case to get a
    // newly built screen.
    LevelScreen_multiplayer* openSetup(int gameMode = kLudo) {
        GameMode = gameMode;
        LevelScreen_multiplayer* s =
            open<LevelScreen_multiplayer>(LevelScreen_multiplayer::createScene());
        stepFor(0.5);
        return s;
    }
    // The count must be one the mode offers: countButton gives null above maxPlayers, and the
    // result is dereferenced here. A test about the pulse itself has to tap the button directly,
    // as this waits the pulse out.
    static void chooseCount(LevelScreen_multiplayer& s, int n) {
        tapNode(*s.countButton(n));
        stepFor(0.4);  // the button's click pulse
    }
    // The index counts from 0, so on the panels for three or more players, player p is at p - 1.
    // The two-player panel holds the rows of both pairs: index 0 belongs to pair 1 and index 2 is
    // player 1 of pair 2.
    static const menus::NameRow& row(const LevelScreen_multiplayer& s, int count, int index) {
        return s.panels().rows(count)[static_cast<size_t>(index)];
    }
    // Opens the name editor on the row (a tap ends on its name box).
    static void editRow(const LevelScreen_multiplayer& s, int count, int index) {
        tapNode(*row(s, count, index).box);
    }
    static void erase(int n) {
        for (int i = 0; i < n; ++i) {
            engine::director().postBackspace();
            step();
        }
    }
};

TEST_F(MultiplayerTest, BuildShowsTheTwoPlayerPanelWithTheStoredPairApplied) {
    struct Case {
        int pair;
        std::array<bool, 5> enabled;
        int player1Colour, player2Colour;
    };
    // Pair 1 puts player 1 on colour 4 and player 2 on colour 2, so enabled is true at 2 and 4;
    // pair 2 uses colours 1 and 3. Index 0 is filler because colours count from 1.
    for (const Case c : {Case{1, {false, false, true, false, true}, 4, 2},
                         Case{2, {false, true, false, true, false}, 1, 3}}) {
        SCOPED_TRACE(c.pair);
        _2_PlayerSelectedCombination = c.pair;
        // From here to the input switch, the state is set to the opposite of what the build must
        // leave. If it started at the expected values, a screen that set nothing would pass as
        // well.
        isLoadSaveGame = true;
        GameType = 1;
        Player_name_color_wice = {};
        engine::director().setInputEnabled(false);
        LevelScreen_multiplayer* s = openSetup();
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(GameType, 2);
        EXPECT_FALSE(isLoadSaveGame);
        EXPECT_EQ(s->selectedCount(), 2);
        // The panels of all counts exist at once and the ones not chosen are hidden by scale 0.
        // The chosen count's button is told apart by its lower opacity, 150 instead of 255.
        for (int n = 2; n <= 6; ++n) {
            EXPECT_EQ(s->panels().panel(n)->scaleX(), n == 2 ? 1 : 0) << n;
            EXPECT_EQ(s->countButton(n)->opacity(), n == 2 ? 150 : 255) << n;
        }
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(isPlayerEnable[colour], c.enabled[colour]) << colour;
        EXPECT_EQ(Player_name_color_wice[c.player1Colour], "Player 1");
        EXPECT_EQ(Player_name_color_wice[c.player2Colour], "Player 2");
        for (int pair = 1; pair <= 2; ++pair) {
            const menus::PairBlock& block = s->panels().pair(pair);
            EXPECT_EQ(block.highlight->isVisible(), pair == c.pair);
            EXPECT_EQ(block.filledTick->isVisible(), pair == c.pair);
            EXPECT_EQ(block.cover->isVisible(), pair != c.pair);
            EXPECT_TRUE(block.emptyTick->isVisible());
        }
        EXPECT_FALSE(s->editBox()->isVisible());
        EXPECT_EQ(s->savedGamesButton()->scaleX(), 0);  // nothing saved
    }
}

TEST_F(MultiplayerTest, CountButtonsAndTheSavedGamesButtonFollowTheGame) {
    // A saved match is needed for the second mode's case: with an empty list the button would be
    // hidden anyway, and the test could not show that the mode hides it.
    gameSaveData = {saves_test::freshMatch(4)};
    struct Case {
        int gameMode;
        int maxCount;
        std::array<float, 7> x;
        bool savedGames;
    };
    // The x values are indexed by count, so entries 0 and 1 are filler. Five buttons stand 150
    // apart from 84 to 684 and three stand 180 apart from 204 to 564, so both rows are centred on
    // 384.
    for (const Case c : {Case{kLudo, 6, {0, 0, 84, 234, 384, 534, 684}, true},
                         Case{kSnakes, 4, {0, 0, 204, 384, 564}, false}}) {
        SCOPED_TRACE(c.gameMode);
        LevelScreen_multiplayer* s = openSetup(c.gameMode);
        EXPECT_EQ(s->maxPlayers(), c.maxCount);
        for (int n = 2; n <= 6; ++n) {
            if (n > c.maxCount) {
                EXPECT_EQ(s->countButton(n), nullptr) << n;
                EXPECT_EQ(s->panels().panel(n), nullptr) << n;
                continue;
            }
            EXPECT_EQ(s->countButton(n)->picture(), "button_" + std::to_string(n) + "player.png");
            EXPECT_EQ(s->countButton(n)->position(), (engine::Vec2{c.x[n], 865}));
        }
        EXPECT_EQ(s->savedGamesButton()->scaleX() != 0, c.savedGames);
    }
}

TEST_F(MultiplayerTest, ACountButtonShowsItsPanelOnceAndNotWhileItsClickPulseRuns) {
    LevelScreen_multiplayer* s = openSetup();
    // Reading the played effects also empties their record, so this drops what opening the screen
    // may have left there and the next read holds only the taps.
    effectsPlayed();
    tapNode(*s->countButton(4));
    EXPECT_EQ(s->selectedCount(), 4);
    tapNode(*s->countButton(5));
    tapNode(*s->countButton(4));  // still pulsing from its first press
    EXPECT_EQ(s->selectedCount(), 5);
    // Three taps give two clicks. The pulse blocks the button that is pulsing and not its
    // neighbours, so 5 is taken while the second press of 4 is dropped without a sound.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button_Click.mp3", "Button_Click.mp3"}));
    // Without this wait, the next tap would be ignored because of the pulse, and the test would
    // not show that a panel already on screen is not chosen again.
    stepFor(0.4);
    tapNode(*s->countButton(5));  // already shown: nothing
    EXPECT_TRUE(effectsPlayed().empty());
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(s->panels().panel(n)->scaleX(), n == 5 ? 1 : 0) << n;
        EXPECT_EQ(s->countButton(n)->opacity(), n == 5 ? 150 : 255) << n;
    }
    const std::vector<menus::NameRow>& rows = s->panels().rows(5);
    ASSERT_EQ(rows.size(), 5u);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(rows[p - 1].box->picture(), "LV_C_player_name_box_" + std::to_string(p) + ".png");
        EXPECT_EQ(rows[p - 1].label->text(), "Player " + std::to_string(p));
    }
}

TEST_F(MultiplayerTest, ThreePlayerColoursStayDistinctBySwapping) {
    struct Case {
        std::array<int, 4> before;  // players 1..3
        int row, colour;
        std::array<int, 4> after;
    };
    // If another player holds the chosen colour, that player gets the chooser's old one. In the
    // fourth case player 3 gives up 3 and takes 4 from player 1, so 4, 2, 3 becomes 3, 2, 4.
    const Case cases[] = {
        {{0, 1, 2, 3}, 1, 2, {0, 2, 1, 3}},  // player 1 takes player 2's colour
        {{0, 1, 2, 3}, 3, 4, {0, 1, 2, 4}},  // a free colour
        {{0, 1, 2, 4}, 2, 4, {0, 1, 4, 2}}, {{0, 4, 2, 3}, 3, 4, {0, 3, 2, 4}},
        {{0, 1, 2, 3}, 2, 2, {0, 1, 2, 3}},  // its own colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " takes " << c.colour);
        // Written before the screen opens, as the build places the frames from it. Each starting
        // set must be three different colours from 1 to 4, or the build would replace it with 1,
        // 2, 3.
        for (int p = 1; p <= 3; ++p) _3_PlayerSelectedColor[p] = c.before[p];
        LevelScreen_multiplayer* s = openSetup();
        chooseCount(*s, 3);
        const std::array<bool, 10> enabledBefore = isPlayerEnable;
        tapNode(*s->panels().colourToken(c.row, c.colour));
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(_3_PlayerSelectedColor[p], c.after[p]);
            EXPECT_EQ(s->panels().selectedFrame(p)->position(),
                      s->panels().colourToken(p, c.after[p])->position());
            EXPECT_EQ(row(*s, 3, p - 1).box->picture(),
                      "LV_C_player_name_box_" + std::to_string(c.after[p]) + ".png");
        }
        EXPECT_EQ(isPlayerEnable, enabledBefore);  // Play applies the colours
    }
}

TEST_F(MultiplayerTest, ChoosingTheOtherPairDoesNotOpenTheKeyboardOnTheSameTouch) {
    _2_PlayerSelectedCombination = 1;
    LevelScreen_multiplayer* s = openSetup();
    // Row 394 (player 1 of pair 2) lies under pair 2's cover.
    const menus::NameRow& pair2Player1 = row(*s, 2, 2);
    // The cover takes this touch whole: it chooses the pair and nothing reaches the name box
    // beneath it. An editing() of 0 means no name is open.
    tapNode(*pair2Player1.box);
    EXPECT_EQ(_2_PlayerSelectedCombination, 2);
    EXPECT_TRUE(s->panels().pair(1).cover->isVisible());
    EXPECT_FALSE(s->panels().pair(2).cover->isVisible());
    EXPECT_EQ(s->editing(), 0);
    EXPECT_FALSE(s->editBox()->isVisible());
    // The build enabled pair 1's colours 2 and 4. Colour 1 belongs to pair 2, so it would be true
    // here if the tap had already applied the new pair.
    EXPECT_EQ(isPlayerEnable[1], false);  // Play applies the pair

    tapNode(*pair2Player1.box);  // now its rows take touches
    EXPECT_EQ(s->editing(), 1);
    EXPECT_EQ(engine::EditBox::active(), s->editBox());
    EXPECT_EQ(s->editBox()->text(), "Player 1");
    tapNode(*row(*s, 2, 0).box);  // under pair 1's cover now: it chooses pair 1 back
    EXPECT_EQ(_2_PlayerSelectedCombination, 1);
    EXPECT_EQ(s->editing(), 1);  // the open editor stays as it was
    EXPECT_EQ(engine::EditBox::active(), s->editBox());
}

TEST_F(MultiplayerTest, TypedNamesShowAtOnceAndAreCommittedByOkReturnOrACountChange) {
    enum class Commit { Ok, Return, CountChange };
    for (const Commit commit : {Commit::Ok, Commit::Return, Commit::CountChange}) {
        SCOPED_TRACE(static_cast<int>(commit));
        // The global keeps the name committed by the pass before, so it is put back here;
        // otherwise the later check for an uncommitted name would find the new one.
        Player_name[2] = "Player 2";
        LevelScreen_multiplayer* s = openSetup();
        chooseCount(*s, 4);
        editRow(*s, 4, 1);
        ASSERT_EQ(s->editing(), 2);
        ASSERT_TRUE(s->editBox()->isVisible());
        EXPECT_EQ(s->editBox()->text(), "Player 2");
        erase(8);
        type("Zoë");
        EXPECT_EQ(row(*s, 4, 1).label->text(), "Zoë");
        EXPECT_EQ(Player_name[2], "Player 2");  // not yet committed
        switch (commit) {
            case Commit::Ok:
                tapNode(*s->okLabel());
                break;
            case Commit::Return:
                pressReturn();
                break;
            case Commit::CountChange:
                tapNode(*s->countButton(6));
                break;
        }
        EXPECT_EQ(Player_name[2], "Zoë");
        EXPECT_EQ(s->editing(), 0);
        EXPECT_FALSE(s->editBox()->isVisible());
        EXPECT_EQ(s->editBox()->text(), "");
        EXPECT_EQ(engine::EditBox::active(), nullptr);
        // Every label of player 2 on every panel, twice on the two-player one.
        int labels = 0;
        for (int n = 2; n <= 6; ++n) {
            for (const menus::NameRow& r : s->panels().rows(n)) {
                if (r.player != 2) continue;
                EXPECT_EQ(r.label->text(), "Zoë") << n;
                ++labels;
            }
        }
        // Two rows on the two-player panel, one for each pair, and one on each panel for three to
        // six players: 2 + 4 = 6. The total catches a panel without a row for player 2, which the
        // loop would pass over.
        EXPECT_EQ(labels, 6);
    }
}

TEST_F(MultiplayerTest, TheNameEditorDrawsAboveTheSavedGamesPopup) {
    gameSaveData = {saves_test::freshMatch(4)};
    LevelScreen_multiplayer* s = openSetup();
    editRow(*s, 2, 0);
    ASSERT_TRUE(s->editBox()->isVisible());
    tapNode(*s->savedGamesButton());  // while the name is being typed
    stepFor(1.2);
    ASSERT_TRUE(s->isSaveListOpen());
    ASSERT_TRUE(s->savedGames().panel()->isShownInTree());

    const std::vector<engine::Node*> order = engine::drawOrder(*engine::director().runningScene());
    // A node that is not drawn gives the size of the list, which lies beyond every real place, so
    // the comparisons below fail for it instead of passing.
    const auto at = [&order](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    // The editor, its plate and its OK, in their tree order, after every part of the popup.
    const std::vector<engine::Node*> editor(order.end() - 3, order.end());
    const std::vector<engine::Node*> children = s->editBox()->children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(editor, (std::vector<engine::Node*>{children[0], s->editBox(), s->okLabel()}));
    const auto first = at(children[0]);
    const menus::SavedGamesPopup& popup = s->savedGames();
    for (const engine::Node* part : std::vector<const engine::Node*>{
             popup.root(), popup.panel(), popup.closeButton(), popup.list()})
        EXPECT_LT(at(part), first);
    EXPECT_EQ(engine::EditBox::active(), s->editBox());
}

TEST_F(MultiplayerTest, NamesAreTenCharactersAtMostAndMayBeEmpty) {
    LevelScreen_multiplayer* s = openSetup();
    chooseCount(*s, 4);
    editRow(*s, 4, 0);
    // "Player 1" already has eight characters, so only the first two of the thirteen typed ones
    // fit and the rest are dropped.
    type("-abcdefghijkl");
    EXPECT_EQ(row(*s, 4, 0).label->text(), "Player 1-a");
    pressReturn();
    EXPECT_EQ(Player_name[1], "Player 1-a");

    editRow(*s, 4, 2);
    // More backspaces than the name has characters; the surplus ones leave it empty.
    erase(20);
    pressReturn();
    EXPECT_EQ(Player_name[3], "");
}

TEST_F(MultiplayerTest, PlayAppliesTheSeatsStoresNamesAndColoursAndOpensTheBoardOfTheCount) {
    struct Case {
        int gameMode, count, pair;
        std::array<bool, 7> enabled;  // by colour 1..6, after Play
        std::array<int, 7> nameOf;    // player shown at each colour (0: untouched)
        const char* board;
    };
    const Case cases[] = {
        {kLudo, 2, 1, {0, 0, 1, 0, 1, 1, 1}, {0, 0, 2, 0, 1, 0, 0}, "PlayArea"},
        {kLudo, 2, 2, {0, 1, 0, 1, 0, 1, 1}, {0, 1, 0, 2, 0, 0, 0}, "PlayArea"},
        // Colour 2 keeps the name the pair gave it when the screen was built.
        {kLudo, 3, 1, {0, 1, 0, 1, 1, 1, 1}, {0, 2, 2, 3, 1, 0, 0}, "PlayArea"},
        {kLudo, 4, 1, {0, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 0, 0}, "PlayArea"},
        {kLudo, 5, 1, {0, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 0}, "PlayArea_5_PL"},
        {kLudo, 6, 1, {0, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6}, "PlayArea_6_PL"},
        {kSnakes, 4, 1, {0, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 0, 0}, "PlayArea_Snack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameMode << " " << c.count << " " << c.pair);
        _2_PlayerSelectedCombination = c.pair;
        // Players 1 to 3 hold colours 4, 1 and 3, so the three-player case expects those seats
        // enabled and seat 2 off. The later entries do not affect seating, yet they are stored
        // with the others below.
        _3_PlayerSelectedColor = {0, 4, 1, 3, 2, 1, 6};
        isPlayerEnable = {false, true, true, true, true, true, true};  // from a match before
        Player_name_color_wice = {};
        LevelScreen_multiplayer* s = openSetup(c.gameMode);
        if (c.count != 2) chooseCount(*s, c.count);
        // Set again after the build, so that the checks below show what Play itself does with
        // them: seats 5 and 6 are expected to stay enabled at each count in the table.
        isPlayerEnable[5] = isPlayerEnable[6] = true;
        tapNode(*s->playButton());
        EXPECT_EQ(TotalNoPlayer, c.count);
        for (int colour = 1; colour <= 6; ++colour) {
            EXPECT_EQ(isPlayerEnable[colour], c.enabled[colour]) << colour;
            const int player = c.nameOf[colour];
            EXPECT_EQ(Player_name_color_wice[colour],
                      player ? "Player " + std::to_string(player) : "")
                << colour;
        }
        // All six names and colours are stored, whatever the count of the match.
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(store().getString("Player_Name_" + std::to_string(i)),
                      "Player " + std::to_string(i));
            EXPECT_EQ(store().getInt("Player_Selected_Color_" + std::to_string(i)),
                      _3_PlayerSelectedColor[i]);
        }
        EXPECT_FALSE(inputOn());
        // The board replaces the screen half a second after the tap. Stopping just short of that
        // and then stepping over it catches a change that comes too early as well as one too late.
        stepFor(0.5 - 2.0 / 60);
        EXPECT_EQ(runningScreen(), "LevelScreen_multiplayer");
        step(2);
        EXPECT_EQ(runningScreen(), c.board);
    }
}

TEST_F(MultiplayerTest, ANameBeingTypedIsKeptWhenAnotherNameOrPlayIsTouched) {
    LevelScreen_multiplayer* s = openSetup();
    chooseCount(*s, 4);
    editRow(*s, 4, 0);
    type("!");
    // Opening the editor on another row commits the name typed so far, without OK or Return,
    // before it loads the new row's name.
    editRow(*s, 4, 3);
    EXPECT_EQ(Player_name[1], "Player 1!");
    EXPECT_EQ(row(*s, 4, 0).label->text(), "Player 1!");
    EXPECT_EQ(s->editing(), 4);
    EXPECT_EQ(s->editBox()->text(), "Player 4");
    erase(1);
    type("X");
    // Play has to commit the open editor before it copies names to colours and to the store. In
    // the other order colour 4 would still get "Player 4".
    tapNode(*s->playButton());
    EXPECT_EQ(Player_name[4], "Player X");
    EXPECT_EQ(Player_name_color_wice[4], "Player X");
    EXPECT_EQ(store().getString("Player_Name_4"), "Player X");
}

TEST_F(MultiplayerTest, ThreePlayerColoursThatAreNotThreeDifferentColoursStartFromOneTwoThree) {
    struct Case {
        std::array<int, 4> stored;
        std::array<int, 4> shown;
    };
    // The replaced sets are all zeros, a colour used twice, a colour above 4 and one below 1. The
    // fourth shows that the whole set is replaced: mending only the last entry would have kept 2
    // and 3.
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2, 3}},  {{0, 1, 1, 2}, {0, 1, 2, 3}}, {{0, 5, 2, 3}, {0, 1, 2, 3}},
        {{0, 2, 3, -1}, {0, 1, 2, 3}}, {{0, 4, 1, 2}, {0, 4, 1, 2}},  // a valid choice is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored[1] << c.stored[2] << c.stored[3]);
        // Must exist before the screen is opened, because the message is written during the build.
        saves_test::LogCapture log;
        for (int p = 1; p <= 3; ++p) _3_PlayerSelectedColor[p] = c.stored[p];
        LevelScreen_multiplayer* s = openSetup();
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(_3_PlayerSelectedColor[p], c.shown[p]);
            EXPECT_EQ(s->panels().selectedFrame(p)->position(),
                      s->panels().colourToken(p, c.shown[p])->position());
        }
        bool logged = false;
        for (const std::string& line : log.lines())
            logged = logged || line.find("Three-player colours") != std::string::npos;
        EXPECT_EQ(logged, c.stored != c.shown);
        chooseCount(*s, 3);
        tapNode(*s->playButton());
        // Three different colours enable three seats, whereas a repeated colour would enable only
        // two. Colours 5 and 6 are not counted, as they have no part in this choice.
        int enabled = 0;
        for (int colour = 1; colour <= 4; ++colour) enabled += isPlayerEnable[colour] ? 1 : 0;
        EXPECT_EQ(enabled, 3);
    }
}

TEST_F(MultiplayerTest, BackButtonAndBackKeyReturnToTheModeScreen) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key);
        LevelScreen_multiplayer* s = openSetup();
        if (key) {
            // The key needs just one frame, while the button leaves the setup screen running at
            // first and changes it within the half second waited below.
            backKey();
            step();
        } else {
            tapNode(*s->backButton());
            EXPECT_EQ(runningScreen(), "LevelScreen_multiplayer");
            stepFor(0.5);
        }
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        EXPECT_EQ(sceneName, 3);
        stepFor(1.1);
        EXPECT_EQ(runningScreen(), "LevelScreen");
    }
}

}  // namespace
