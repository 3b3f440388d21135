// A resumed match stays in the store until it ends: through the real launch, the saved-games list
// and the board, then the next launch on the same store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "menus/LevelScreen_multiplayer.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"

namespace {

using ludo_test::putToken;

class ResumedMatchStore : public ludo_scene_test::BoardTest {
  protected:
    // The next start of the app on this store; returns once the splash screen read the list.
    void relaunch() {
        launch(90, 160);
        stepSeconds(1.0);
    }

    // The multiplayer setup's list, and a tap on the resume button of record `index`.
    void resumeFromList(int index) {
        GameMode = 1;
        GameType = 2;
        engine::director().replaceScene(LevelScreen_multiplayer::createScene());
        step();
        auto* setup = dynamic_cast<LevelScreen_multiplayer*>(
            engine::director().runningScene()->mainLayer());
        ASSERT_NE(setup, nullptr);
        stepFor(0.5);
        tapNode(*setup->savedGamesButton());
        stepFor(1.0);
        const std::vector<engine::Node*> items = setup->savedGames().list()->items();
        const engine::Node* entry = items[items.size() - 1 - static_cast<size_t>(index)];
        for (const engine::Node* child : entry->children()) {
            const auto* button = dynamic_cast<const engine::Sprite*>(child);
            if (button != nullptr && button->picture() == "SG_play.png") tapNode(*button);
        }
        step();
    }

    // Back button, then the quit popup's yes: the save popup is open.
    void quitToSavePopup() {
        tapNode(*board()->backButton());
        stepUntil(inputOn, 2);
        tapNode(*board()->quitPopup().yesButton());
        stepUntil(inputOn, 2);
    }

    [[nodiscard]] static std::vector<std::string> listedTimes() {
        std::vector<std::string> times;
        for (const playareaInfo& r : gameSaveData) times.push_back(r.saveGameTime);
        return times;
    }

    static playareaInfo named(playareaInfo r, const char* savedAt) {
        r.saveGameTime = savedAt;
        return r;
    }

    // Seats 1 and 3; seat 1 finishes its last token with a 1, which ends the match.
    [[nodiscard]] static playareaInfo oneRollFromTheEnd() {
        ludo::MatchState s;
        s.currentPlayer = 1;
        s.currentDiceCount = 2;
        for (int k = 1; k <= 3; ++k) putToken(s, 1, k, -1, 6);
        putToken(s, 1, 4, -1, 5);
        return named(recordOf(s, {1, 3}), "R");
    }
};

TEST_F(ResumedMatchStore, StaysStoredUntilTheMatchIsSavedFinishedOrLeft) {
    struct Case {
        const char* what;
        std::function<void()> end;
        std::vector<std::string> listedNext;  // "new" is the record saved again
    };
    const Case cases[] = {
        {"process killed on the board", [] {}, {"A", "R", "B"}},
        {"saved again",
         [this] {
             quitToSavePopup();
             tapNode(*board()->savePopup().yesButton());
         },
         {"A", "B", "new"}},
        {"finished",
         [this] {
             roll(1);
             ASSERT_EQ(eventsNamed("result").size(), 1u);
         },
         {"A", "B"}},
        {"left by the save popup's no",
         [this] {
             quitToSavePopup();
             tapNode(*board()->savePopup().noButton());
         },
         {"A", "B"}},
        {"left by the back key in the save popup",
         [this] {
             quitToSavePopup();
             backKey();
         },
         {"A", "B"}},
    };
    const playareaInfo resumed = oneRollFromTheEnd();
    const std::string stored = saves::writeSavedGames(
        {named(saves_test::freshMatch(4), "A"), resumed, named(saves_test::midMatch(), "B")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setString("savedGameData", stored);
        relaunch();
        events.clear();
        resumeFromList(1);
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(listedTimes(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(store().getString("savedGameData"), stored);  // resuming writes nothing
        c.end();
        step();

        relaunch();  // no pause on the way: whatever the store holds now is what is kept
        std::vector<std::string> times = listedTimes();
        if (c.listedNext.back() == "new") {
            ASSERT_EQ(times.size(), c.listedNext.size());
            EXPECT_NE(times.back(), "R");
            EXPECT_EQ(gameSaveData.back().cookeryTag[1], resumed.cookeryTag[1]);
            times.back() = "new";
        }
        EXPECT_EQ(times, c.listedNext);
    }
}

// A five-player match resumed on its board and never ended there (the process is killed) stays
// at its place; a four-player match resumed after it and left unsaved is the only one to go.
TEST_F(ResumedMatchStore, AResumedMatchNeverEndedIsKeptAtItsPlace) {
    const playareaInfo four = named(saves_test::midMatch(), "four");
    const std::string stored = saves::writeSavedGames(
        {named(saves_test::freshMatch(4), "A"), named(saves_test::fivePlayerMatch(), "five"),
         four});
    store().setString("savedGameData", stored);
    relaunch();
    resumeFromList(1);
    EXPECT_EQ(runningScreen(), "PlayArea_5_PL");
    stepFor(1.5);
    relaunch();
    EXPECT_EQ(listedTimes(), (std::vector<std::string>{"A", "five", "four"}));

    // Then the four-player match is resumed and left unsaved: only that one goes.
    resumeFromList(2);
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(listedTimes(), (std::vector<std::string>{"A", "five"}));
    quitToSavePopup();
    tapNode(*board()->savePopup().noButton());
    step();
    relaunch();
    EXPECT_EQ(listedTimes(), (std::vector<std::string>{"A", "five"}));
}

}  // namespace
