/*
 * Opens the two choice screens on the virtual clock, presses their buttons or the back key, and
 * checks the globals written and the screen that runs afterwards. Both screens hand out the same
 * ChoiceButtons type, so one table or loop can cover them. GameMode and isComputerEnable outlive a
 * scene, which is why the tests that read them set them before opening a screen. The moment of
 * each check matters too, since a press writes its choice at once but changes the screen half a
 * second later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "menus/GameSelection.h"
#include "menus/LevelScreen.h"
#include "menus_support.h"

namespace {

using menus_test::MenuTest;

enum class Button { Corner, Left, Right };

class SelectionTest : public MenuTest {
  protected:
    // The selection screen or the mode screen, settled after its first frames.
    const menus::ChoiceButtons& openScreen(bool gameSelection) {
        // The two screen classes differ, so each branch takes the address of its own buttons. They
        // belong to the opened scene, so the reference is good only while that scene lives.
        const menus::ChoiceButtons* buttons =
            gameSelection ? &open<GameSelection>(GameSelection::createScene())->buttons()
                          : &open<LevelScreen>(LevelScreen::createScene())->buttons();
        stepFor(0.5);
        return *buttons;
    }
    static const engine::Sprite& button(const menus::ChoiceButtons& b, Button which) {
        switch (which) {
            case Button::Corner:
                return *b.corner();
            case Button::Left:
                return *b.left();
            case Button::Right:
                break;
        }
        // Right leaves the switch by break and returns here, so every path ends in a return.
        return *b.right();
    }
};

TEST_F(SelectionTest, EachButtonWritesItsChoiceAndOpensItsScreen) {
    struct Case {
        bool gameSelection;
        Button pressed;
        int gameMode;  // after the press
        bool computerBefore, computerAfter;
        const char* through;  // the screen 0.5 s after the press
        const char* lands;    // and 1 s later
    };
    // The mode screen's Left and Right rows start the computer flag at the opposite of the
    // expected value, so a press that wrote nothing would fail. The other rows expect it to stay
    // as it was.
    const Case cases[] = {
        {true, Button::Left, 1, true, true, "LoadingScreen", "LevelScreen"},
        {true, Button::Right, 2, false, false, "LoadingScreen", "LevelScreen"},
        {true, Button::Corner, 2, true, true, "MainScreen", "MainScreen"},
        {false, Button::Left, 2, false, true, "LoadingScreen", "LevelScreen_computer"},
        {false, Button::Right, 2, true, false, "LoadingScreen", "LevelScreen_multiplayer"},
        {false, Button::Corner, 2, true, true, "LoadingScreen", "GameSelection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameSelection << " " << static_cast<int>(c.pressed));
        GameMode = 2;
        isComputerEnable = c.computerBefore;
        const menus::ChoiceButtons& b = openScreen(c.gameSelection);
        // Forgets the effects played while opening, so the later check sees the click alone.
        effectsPlayed();
        tapNode(button(b, c.pressed));
        EXPECT_EQ(GameMode, c.gameMode);
        EXPECT_EQ(isComputerEnable, c.computerAfter);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button_Click.mp3"});
        EXPECT_FALSE(inputOn());
        // The tap took two frames, and this adds 28 (30 - 2), so the old screen must still be
        // running. The two frames after that bring the change.
        stepFor(0.5 - 2.0 / 60);
        EXPECT_EQ(runningScreen(), c.gameSelection ? "GameSelection" : "LevelScreen");
        step(2);
        EXPECT_EQ(runningScreen(), c.through);
        stepFor(1.1);
        EXPECT_EQ(runningScreen(), c.lands);
    }
}

TEST_F(SelectionTest, ASecondTouchWithinTheLockAndAButtonInItsClickPulseAreIgnored) {
    for (const bool gameSelection : {true, false}) {
        SCOPED_TRACE(gameSelection);
        // Start values that expose a wrongly taken left touch: it would leave GameMode at 1 on the
        // game selection, or set isComputerEnable on the mode screen.
        GameMode = gameSelection ? 1 : 2;
        isComputerEnable = false;
        const menus::ChoiceButtons& b = openScreen(gameSelection);
        tapNode(*b.right());
        tapNode(*b.left());  // input is locked
        // Lifts the lock by hand, so that the next tap is stopped by the button's own pulse and
        // not by the director.
        engine::director().setInputEnabled(true);
        tapNode(*b.right());  // still pulsing: taken by nobody
        EXPECT_EQ(GameMode, 2);
        EXPECT_FALSE(isComputerEnable);
        stepFor(0.5);
        EXPECT_EQ(runningScreen(), "LoadingScreen");
        stepFor(1.1);
        EXPECT_EQ(runningScreen(), gameSelection ? "LevelScreen" : "LevelScreen_multiplayer");
        EXPECT_EQ(countOf("scene"), 3);  // run, loading, destination
        // Without this the second pass would count the first pass's three scene events as well.
        events.clear();
    }
}

TEST_F(SelectionTest, BackKeyLeavesDirectlyFromTheGameSelectionAndThroughLoadingFromTheMode) {
    openScreen(true);
    backKey();
    step();
    EXPECT_EQ(runningScreen(), "MainScreen");

    openScreen(false);
    backKey();
    step();
    EXPECT_EQ(runningScreen(), "LoadingScreen");
    // With sceneName at 2 the loading screen goes on to GameSelection.
    EXPECT_EQ(sceneName, 2);
    stepFor(1.1);
    EXPECT_EQ(runningScreen(), "GameSelection");
}

TEST_F(SelectionTest, ModeScreenPicturesFollowTheGameAndTheCornerButtonTheDevice) {
    struct Case {
        int gameMode;
        int width, height;
        float cornerY, scaleY;
    };
    for (const Case c : {Case{1, 1080, 1920, 962, 0.8f}, Case{2, 1080, 2160, 927, 0.7f}}) {
        SCOPED_TRACE(c.gameMode);
        // Starts a new director with this device's metrics before the screen is built. The taller
        // device moves the corner button from 962 to 927 and its vertical factor from 0.8 to 0.7,
        // so its scaleY drops from 0.68 to 0.595.
        openDevice(c.width, c.height);
        GameMode = c.gameMode;
        LevelScreen* mode = open<LevelScreen>(LevelScreen::createScene());
        const std::string n = std::to_string(c.gameMode);
        EXPECT_EQ(mode->title()->picture(), "Title_" + n + "_1.png");
        stepFor(0.4);
        EXPECT_EQ(mode->title()->picture(), "Title_" + n + "_2.png");
        bool background = false;
        for (const engine::Node* child : mode->children()) {
            // The cast gives null for children that are not sprites, and those are passed over.
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            background = background || (sprite && sprite->picture() == "PL_BG_" + n + ".png");
        }
        EXPECT_TRUE(background);
        const engine::Sprite& corner = *mode->buttons().corner();
        EXPECT_EQ(corner.position(), (engine::Vec2{65, c.cornerY}));
        EXPECT_FLOAT_EQ(corner.scaleX(), 0.85f);
        EXPECT_FLOAT_EQ(corner.scaleY(), 0.85f * c.scaleY);
        EXPECT_EQ(corner.numberOfRunningActions(), 1);  // its idle animation
    }
}

}  // namespace
