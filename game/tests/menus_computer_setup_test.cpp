/*
 * Drives the setup screen for a match against the computer with taps, typed text and the back key,
 * and checks what it shows, which globals it changes and which screen follows. The chosen colour,
 * the name and the enabled seats are globals that outlive a screen, so tests set them before
 * opening it and read them afterwards. Leaving the screen by a button takes effect only after a
 * delay, so time has to be stepped before the next screen can be checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/widgets.h"
#include "menus/LevelScreen_computer.h"
#include "menus_support.h"

namespace {

using menus_test::MenuTest;

constexpr int kLudo = 1;
constexpr int kSnakes = 2;

class ComputerSetupTest : public MenuTest {
  protected:
    // The game mode has to be set before the scene is created, because the background picture
    // depends on it. Loops over several cases call this again each round and use the new pointer,
    // not the one from the screen before.
    LevelScreen_computer* openSetup(int gameMode = kLudo) {
        GameMode = gameMode;
        isComputerEnable = true;  // as the mode screen's computer button leaves it
        LevelScreen_computer* s = open<LevelScreen_computer>(LevelScreen_computer::createScene());
        stepFor(0.5);
        return s;
    }
    // The wait matters when the same button is tapped again, since a button drops touches while
    // its pulse runs.
    static void chooseColour(LevelScreen_computer& s, int c) {
        tapNode(*s.colourButton(c));
        stepFor(0.4);  // the button's click pulse
    }
    // Each backspace gets a frame of its own. The count must cover the whole old text: three for
    // "You".
    static void erase(int n) {
        for (int i = 0; i < n; ++i) {
            engine::director().postBackspace();
            step();
        }
    }
    // The comparisons are strict, so two boxes that merely share an edge do not count as
    // overlapping.
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() &&
               b.minY() < a.maxY();
    }
};

TEST_F(ComputerSetupTest, BuildShowsColourOneSelectedWhateverWasChosenBefore) {
    Computer_Player_name = "You";
    GameType = 2;
    UserPlayerNo = 4;
    // Switched off first so that finding it on after opening shows that the screen turned it on.
    engine::director().setInputEnabled(false);
    for (const int gameMode : {kLudo, kSnakes}) {
        SCOPED_TRACE(gameMode);
        LevelScreen_computer* s = openSetup(gameMode);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(GameType, 1);
        EXPECT_EQ(s->selected(), 1);
        EXPECT_EQ(s->marker()->picture(), "LV_C_Color2_1.png");
        EXPECT_EQ(s->marker()->position(), s->colourButton(1)->position());
        EXPECT_EQ(s->nameLabel()->text(), "You");
        EXPECT_EQ(s->namePlate()->position(), (engine::Vec2{384, 780}));
        EXPECT_FALSE(s->editBox()->isVisible());
        EXPECT_EQ(s->editBox()->maxLength(), 9);
        const auto* background = dynamic_cast<const engine::Sprite*>(s->children().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->picture(), "PL_BG_" + std::to_string(gameMode) + ".png");
        // Entry 0 is a filler so that the colour number can be the index; the rows are 130 units
        // apart.
        const std::array<float, 5> rowY{0, 189, 319, 449, 579};
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(s->colourButton(c)->picture(), "LV_C_Color1_" + std::to_string(c) + ".png");
            EXPECT_EQ(s->colourButton(c)->position(), (engine::Vec2{402, rowY[c]}));
            EXPECT_EQ(s->colourToken(c)->picture(), "cookery_" + std::to_string(c) + ".png");
            EXPECT_EQ(s->colourToken(c)->position(), (engine::Vec2{510, rowY[c]}));
        }
        // Leaves colour 4 selected, so the second round shows that a newly built screen does not
        // take over the last choice.
        chooseColour(*s, 4);
    }
}

TEST_F(ComputerSetupTest, PlayLiesBelowTheColourRowsAndCoversNoneEvenWhilePulsing) {
    LevelScreen_computer* s = openSetup();
    engine::Sprite* play = s->playButton();
    // Checked at normal size and one tenth larger, because the growing box is what could reach the
    // lowest colour row.
    for (const float pulse : {1.0f, 1.1f}) {
        play->setScale(pulse);
        const engine::Rect box = play->boundingBox();
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(testing::Message() << "colour " << c << " at scale " << pulse);
            EXPECT_FALSE(overlap(box, s->colourButton(c)->boundingBox()));
            EXPECT_FALSE(overlap(box, s->colourToken(c)->boundingBox()));
            EXPECT_LT(box.maxY(), s->colourButton(c)->boundingBox().minY());
        }
        EXPECT_GT(play->convertToWorldSpace({0, 0}).y, 0.0f);  // on the screen
    }
    play->setScale(1);
    // A tap on the bottom edge of the red button chooses red and leaves nothing pending.
    chooseColour(*s, 2);
    // The box is given in the parent's coordinates, so the parent has to convert the point to the
    // screen. Two units above the lower edge is as close to Play as the tap can sensibly get.
    const engine::Rect red = s->colourButton(1)->boundingBox();
    tap(s->colourButton(1)->parent()->convertToWorldSpace({red.center().x, red.minY() + 2}));
    EXPECT_EQ(s->selected(), 1);
    // Play changes the screen after half a second, so a whole second is enough to expose a tap
    // that had reached it as well.
    stepFor(1);
    EXPECT_EQ(runningScreen(), "LevelScreen_computer");
}

TEST_F(ComputerSetupTest, AColourTakesTheMarkerAndPlayGivesTheComputerTheOppositeColour) {
    struct Case {
        int colour, computer;
        std::array<bool, 5> enabled;
    };
    // The computer gets the colour two places further round: 1 and 3 face each other, and so do 2
    // and 4. Only these two seats may stay enabled among the first four.
    const Case cases[] = {
        {1, 3, {false, true, false, true, false}},
        {2, 4, {false, false, true, false, true}},
        {3, 1, {false, true, false, true, false}},
        {4, 2, {false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        isPlayerEnable = {false, true, true, true, true, true, true};  // from a match before
        TotalNoPlayer = 6;
        LevelScreen_computer* s = openSetup();
        // Called for its side effect: reading the list of sounds empties it, so the count below
        // covers only the colour tap.
        effectsPlayed();
        // Colour 1 is already selected after the build, so that case makes no tap and expects no
        // sound.
        if (c.colour != 1) chooseColour(*s, c.colour);
        EXPECT_EQ(s->selected(), c.colour);
        EXPECT_EQ(s->marker()->picture(), "LV_C_Color2_" + std::to_string(c.colour) + ".png");
        EXPECT_EQ(s->marker()->position(), s->colourButton(c.colour)->position());
        EXPECT_EQ(effectsPlayed().size(), c.colour != 1 ? 1u : 0u);
        EXPECT_EQ(UserPlayerNo, 3);  // Play applies the colours
        tapNode(*s->playButton());
        EXPECT_EQ(UserPlayerNo, c.colour);
        EXPECT_EQ(ComputerPlayer, c.computer);
        EXPECT_EQ(TotalNoPlayer, 2);
        for (int colour = 1; colour <= 4; ++colour)
            EXPECT_EQ(isPlayerEnable[colour], c.enabled[colour]) << colour;
        EXPECT_TRUE(isPlayerEnable[5] && isPlayerEnable[6]);  // left as they were
        // Lets the screen change started by Play finish before the next round opens a new setup.
        stepFor(1);
        // Puts back the value that the check before Play expects at the start of each round.
        UserPlayerNo = 3;
    }
}

TEST_F(ComputerSetupTest, AColourButtonIgnoresTapsDuringItsClickPulse) {
    LevelScreen_computer* s = openSetup();
    effectsPlayed();
    // The pulse blocks only its own button: colour 2 is accepted while 3 still pulses, but the
    // second tap on 3 neither moves the marker nor makes a sound.
    tapNode(*s->colourButton(3));
    tapNode(*s->colourButton(2));
    tapNode(*s->colourButton(3));  // still pulsing from its first press
    EXPECT_EQ(s->selected(), 2);
    EXPECT_EQ(s->marker()->position(), s->colourButton(2)->position());
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"Button_Click.mp3", "Button_Click.mp3"}));
}

TEST_F(ComputerSetupTest, TheNameIsNineCharactersAtMostAndCommittedByOkOrReturnNotStored) {
    enum class Commit { Ok, Return, PlateAgain };
    for (const Commit commit : {Commit::Ok, Commit::Return, Commit::PlateAgain}) {
        SCOPED_TRACE(static_cast<int>(commit));
        Computer_Player_name = "You";
        // The stored name is set apart from the global, so the last check can tell a commit that
        // changes only the global from one that also saves.
        store().setString("Computer_Player_name", "You");
        LevelScreen_computer* s = openSetup();
        tapNode(*s->namePlate());
        ASSERT_TRUE(s->isEditing());
        EXPECT_TRUE(s->editBox()->isVisible());
        EXPECT_EQ(engine::EditBox::active(), s->editBox());
        EXPECT_EQ(s->editBox()->text(), "You");
        erase(3);
        // Eleven characters, of which the first nine are kept. The accented letter takes two bytes
        // in UTF-8, so a limit counted in bytes would have stopped one letter earlier.
        type("Mariángela!");
        EXPECT_EQ(s->nameLabel()->text(), "Mariángel");
        EXPECT_EQ(Computer_Player_name, "You");  // not yet committed
        switch (commit) {
            case Commit::Ok:
                tapNode(*s->okLabel());
                break;
            case Commit::Return:
                pressReturn();
                break;
            case Commit::PlateAgain:
                tapNode(*s->namePlate());  // commits, then edits the committed name
                EXPECT_EQ(s->editBox()->text(), "Mariángel");
                pressReturn();
                break;
        }
        EXPECT_EQ(Computer_Player_name, "Mariángel");
        EXPECT_EQ(s->nameLabel()->text(), "Mariángel");
        EXPECT_FALSE(s->isEditing());
        EXPECT_FALSE(s->editBox()->isVisible());
        EXPECT_EQ(s->editBox()->text(), "");
        EXPECT_EQ(engine::EditBox::active(), nullptr);

        tapNode(*s->backButton());  // leaving keeps it for this process only
        stepFor(0.5);
        EXPECT_EQ(Computer_Player_name, "Mariángel");
        EXPECT_EQ(store().getString("Computer_Player_name"), "You");
    }
}

TEST_F(ComputerSetupTest, PlayStoresTheNameAndOpensTheMatchOfTheGameAfterHalfASecond) {
    struct Case {
        int gameMode;
        const char* match;
    };
    for (const Case c : {Case{kLudo, "PlayArea_1"}, Case{kSnakes, "PlayArea_Snack"}}) {
        SCOPED_TRACE(c.gameMode);
        Computer_Player_name = "You";
        LevelScreen_computer* s = openSetup(c.gameMode);
        tapNode(*s->namePlate());
        // Nothing is erased first, so the text becomes "You!". Play has to commit the open edit
        // itself before it stores the name.
        type("!");  // still typing when Play is touched
        tapNode(*s->playButton());
        EXPECT_EQ(Computer_Player_name, "You!");
        EXPECT_EQ(store().getString("Computer_Player_name"), "You!");
        EXPECT_FALSE(inputOn());
        // Stops two frames short of the half second to show that the match does not open early;
        // the two steps after it cross the limit.
        stepFor(0.5 - 2.0 / 60);
        EXPECT_EQ(runningScreen(), "LevelScreen_computer");
        step(2);
        EXPECT_EQ(runningScreen(), c.match);
        // The match's back key returns to this setup.
        backKey();
        stepFor(1.1);
        EXPECT_EQ(runningScreen(), "LevelScreen_computer");
    }
}

TEST_F(ComputerSetupTest, BackButtonAndBackKeyReturnToTheModeScreen) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key);
        LevelScreen_computer* s = openSetup();
        // The key acts within a single step, while the button first waits out its half second with
        // the setup still showing.
        if (key) {
            backKey();
            step();
        } else {
            tapNode(*s->backButton());
            EXPECT_EQ(runningScreen(), "LevelScreen_computer");
            stepFor(0.5);
        }
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        // Both ways pass through the loading screen, and this number is what goes with the mode
        // screen as the next stop.
        EXPECT_EQ(sceneName, 3);
        stepFor(1.1);
        EXPECT_EQ(runningScreen(), "LevelScreen");
    }
}

}  // namespace
