/*
 * Follows the saved-games list between the global gameSaveData and the "savedGameData" text in the
 * store, across pauses, bridge calls and relaunches. The splash screen fills the list one second
 * after launch, and from then on a pause or a bridge call writes it back. Text that cannot be read
 * in full is copied under a key of its own before a later write can replace it. Most tests start
 * through launchWithStored, which returns with that read already done.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/CommanBridge.h"
#include "engine/store.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"
#include "shell/globals.h"
#include "shell_launch_support.h"

namespace {

using shell_test::LaunchTest;

// Saves go through the real launch: the splash screen reads the store one second in.
class SavedGamesStoreTest : public LaunchTest {
  protected:
    // Launches twice: the first launch provides a store to write the text into, the second starts
    // the game with that text in place.
    void launchWithStored(const std::string& text) {
        launch(kWidth, kHeight);
        store().setString("savedGameData", text);
        launch(kWidth, kHeight);
        stepSeconds(1.0);  // the splash screen has read the list
    }

    // Keys come in the order of store().all(); the test that keeps several copies sorts their
    // texts instead of relying on it.
    [[nodiscard]] static std::vector<std::string> keptKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, entry] : store().all()) {
            if (key.starts_with("savedGameData_unreadable_")) keys.push_back(key);
        }
        return keys;
    }

    static constexpr int kWidth = 320, kHeight = 480;
};

TEST_F(SavedGamesStoreTest, BackgroundWritesTheListAndLogsWhatWasStored) {
    launchWithStored("");
    gameSaveData = {saves_test::midMatch(), saves_test::freshMatch(5)};
    saves_test::LogCapture log;
    app().applicationDidEnterBackground();
    const std::string stored = store().getString("savedGameData");
    EXPECT_EQ(stored, saves::writeSavedGames(gameSaveData));
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                        "Print Save Game Data : " + engine::logExcerpt(stored)),
              log.lines().end());

    // An emptied list is written as "{}" and not skipped, or deleted matches would come back at
    // the next start.
    gameSaveData.clear();
    app().applicationDidEnterBackground();
    EXPECT_EQ(store().getString("savedGameData"), "{}");
}

TEST_F(SavedGamesStoreTest, ManySavesOfALargeListKeepTheLogSmall) {
    launchWithStored("");
    engine::setLogFile(dataDir() + "/log.txt");
    gameSaveData.assign(300, saves_test::midMatch());  // about a megabyte of text
    // Each save writes over a megabyte, so logging the full text would give some 30 MB. The limit
    // of 60000 bytes leaves about 2000 per save.
    for (int save = 0; save < 30; ++save) {
        gameSaveData.push_back(saves_test::freshMatch(4));
        CommanBridge::getInstance().savedGamesChanged();
    }
    ASSERT_GT(store().getString("savedGameData").size(), 1000000u);
    engine::setLogFile("");
    EXPECT_LT(std::filesystem::file_size(dataDir() + "/log.txt"), 60000u);
}

TEST_F(SavedGamesStoreTest, SaveAndDeleteReachTheStoreAtOnce) {
    launchWithStored(saves::writeSavedGames({saves_test::midMatch()}));
    ASSERT_EQ(gameSaveData.size(), 1u);

    gameSaveData.push_back(saves_test::freshMatch(6));  // a board saves
    CommanBridge::getInstance().savedGamesChanged();
    EXPECT_EQ(store().getString("savedGameData"), saves::writeSavedGames(gameSaveData));

    // Erasing the first record leaves the six-player match, which the relaunch below recognises by
    // its player count.
    gameSaveData.erase(gameSaveData.begin());  // the saved-games list deletes the first
    CommanBridge::getInstance().savedGamesChanged();
    EXPECT_EQ(store().getString("savedGameData"), saves::writeSavedGames(gameSaveData));

    // The process dies without a pause; the next start finds the match the player kept.
    launch(kWidth, kHeight);
    stepSeconds(1.0);
    ASSERT_EQ(gameSaveData.size(), 1u);
    EXPECT_EQ(gameSaveData[0].TotalNoPlayer_Original, 6);
}

// Resumed records stay where they were among the others while the list around them changes.
TEST_F(SavedGamesStoreTest, ResumedRecordsKeepTheirPlaceInTheStoreUntilTheirMatchEnds) {
    // Five equal matches, told apart by a letter in saveGameTime, so that a whole list reads as a
    // string such as "BCDE".
    std::vector<playareaInfo> list;
    for (const char* at : {"A", "B", "C", "D", "E"}) {
        list.push_back(saves_test::freshMatch(4));
        list.back().saveGameTime = at;
    }
    launchWithStored(saves::writeSavedGames(list));
    const auto times = [](const std::vector<playareaInfo>& records) {
        std::string out;
        for (const playareaInfo& r : records) out += r.saveGameTime;
        return out;
    };
    // Reads the store's text back through the real parser, which must also report it as fully
    // readable.
    const auto storedTimes = [&] {
        std::vector<playareaInfo> stored;
        EXPECT_TRUE(saves::readSavedGames(store().getString("savedGameData"), stored));
        return times(stored);
    };
    CommanBridge& bridge = CommanBridge::getInstance();
    // Indices refer to gameSaveData as it is at that moment. Resuming B takes it out of the list
    // but not out of the store, so the list is ACDE and index 0 is A. Deleting A removes it from
    // both, leaving CDE listed and BCDE stored.
    bridge.resumeSavedGame(1);  // B, its board never ends it
    bridge.deleteSavedGame(0);  // A
    EXPECT_EQ(times(gameSaveData), "CDE");
    EXPECT_EQ(storedTimes(), "BCDE");
    // From CDE, index 0 takes C and leaves DE, then index 1 takes E and leaves D.
    bridge.resumeSavedGame(0);  // C, stored between B and D
    bridge.resumeSavedGame(1);  // E, the last one resumed
    EXPECT_EQ(times(gameSaveData), "D");
    // A pause with only D listed must still write the three resumed records, each in its old
    // place.
    app().applicationDidEnterBackground();
    EXPECT_EQ(storedTimes(), "BCDE");
    gameSaveData.push_back(list[4]);  // E saved again: the new record in, the old one out
    gameSaveData.back().saveGameTime = "e";
    // Ending a match drops only the record resumed last, the old E. B and C were resumed as well
    // but never ended, so they stay stored and are listed again after the relaunch.
    bridge.resumedMatchEnded();
    EXPECT_EQ(storedTimes(), "BCDe");
    bridge.resumedMatchEnded();  // a second end of the same match changes nothing
    EXPECT_EQ(storedTimes(), "BCDe");

    launch(kWidth, kHeight);
    stepSeconds(1.0);
    EXPECT_EQ(times(gameSaveData), "BCDe");
}

TEST_F(SavedGamesStoreTest, AMillionEmptyMembersCostOneLogLineAndTheMenuComes) {
    std::string text = "{";
    for (int i = 1; i <= 1000000; ++i) text += "\"Game_" + std::to_string(i) + "\":{},";
    // The loop leaves a trailing comma, which becomes the closing brace and makes the text valid
    // JSON.
    text.back() = '}';
    saves_test::LogCapture log;
    launchWithStored(text);
    // With the second already spent in launchWithStored this is 3.1 seconds after launch, by when
    // the menu must be up.
    stepSeconds(2.1);
    EXPECT_EQ(runningScreen(), "MainScreen");
    EXPECT_TRUE(gameSaveData.empty());
    const auto leftOut = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
        return l.find("left out") != std::string::npos;
    });
    // The skipped members share one summary line; a line for each would mean a million.
    EXPECT_EQ(leftOut, 1);
    EXPECT_LT(log.lines().size(), 20u);
}

TEST_F(SavedGamesStoreTest, KeptCopiesAreOnePerTextAndTheThreeNewest) {
    playareaInfo hostile = saves_test::midMatch();
    hostile.TotalNoPlayer_Original = 99;
    // The first record is readable and the second is not, as its player count of 99 is refused.
    // The number n changes only the save time, which is enough to make each text different.
    const auto unreadable = [&](int n) {
        hostile.saveGameTime = "copy " + std::to_string(n);
        return saves::writeSavedGames({saves_test::midMatch(), hostile});
    };
    // The same text at four launches: one copy.
    for (int launchNo = 0; launchNo < 4; ++launchNo) launchWithStored(unreadable(0));
    ASSERT_EQ(keptKeys().size(), 1u);
    EXPECT_EQ(store().getString(keptKeys()[0]), unreadable(0));

    // Four other texts: the three newest stay.
    for (int n = 1; n <= 4; ++n) launchWithStored(unreadable(n));
    // Five different texts have been seen and three remain: copies 0 and 1 are gone. Sorting makes
    // the comparison independent of key order.
    std::vector<std::string> texts;
    for (const std::string& key : keptKeys()) texts.push_back(store().getString(key));
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{unreadable(2), unreadable(3), unreadable(4)}));
}

TEST_F(SavedGamesStoreTest, PauseBeforeTheListIsReadKeepsTheStoredMatches) {
    const std::string text = saves::writeSavedGames({saves_test::midMatch()});
    launch(kWidth, kHeight);
    store().setString("savedGameData", text);
    launch(kWidth, kHeight);
    stepSeconds(0.5);
    app().applicationDidEnterBackground();
    // The list has not been read yet, so gameSaveData does not hold the match; writing it now
    // would wipe the stored one.
    EXPECT_EQ(store().getString("savedGameData"), text);
    app().applicationWillEnterForeground();
    // The two halves add up to the second after which the splash screen reads the list.
    stepSeconds(0.5);
    EXPECT_EQ(gameSaveData.size(), 1u);
}

TEST_F(SavedGamesStoreTest, StoredTextThatCannotBeReadInFullIsKeptAside) {
    playareaInfo hostile = saves_test::midMatch();
    hostile.TotalNoPlayer_Original = 99;
    // The unreadable record sits in the middle, so the two listed matches show that reading goes
    // on past it.
    const std::string partlyReadable =
        saves::writeSavedGames({saves_test::midMatch(), hostile, saves_test::freshMatch(4)});
    struct Case {
        const char* name;
        std::string text;
        std::size_t listed;
        bool keptAside;
    };
    const Case cases[] = {
        {"readable", saves::writeSavedGames({saves_test::midMatch()}), 1, false},
        {"empty object", "{}", 0, false},
        {"one hostile record", partlyReadable, 2, true},
        {"not JSON", R"({"Game_1": {"TotalNoPlayer_Original": "4")", 0, true},
        {"not an object", "[1, 2]", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saves_test::LogCapture log;
        launchWithStored(c.text);
        EXPECT_EQ(gameSaveData.size(), c.listed);
        const std::vector<std::string> kept = keptKeys();
        if (!c.keptAside) {
            EXPECT_TRUE(kept.empty());
            continue;
        }
        // Kept the moment it was read (the launch's calendar plus one second).
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0], "savedGameData_unreadable_" +
                               std::to_string(static_cast<long long>(shell_test::kEpoch) + 1));
        EXPECT_EQ(store().getString(kept[0]), c.text);
        const auto mentions = std::count_if(
            log.lines().begin(), log.lines().end(),
            [&](const std::string& l) { return l.find(kept[0]) != std::string::npos; });
        // The log names the key once, so the copy can be found without the message repeating.
        EXPECT_EQ(mentions, 1);

        // The next write replaces the document; the original stays where it was kept.
        app().applicationDidEnterBackground();
        // The main text now holds just the records that could be read, so the copy is the only
        // place left with the original.
        EXPECT_EQ(store().getString("savedGameData"), saves::writeSavedGames(gameSaveData));
        EXPECT_EQ(store().getString(kept[0]), c.text);
        // The key comes from the launch calendar, which gives the same second in every case; a
        // leftover copy would break the next case's count.
        store().remove(kept[0]);
    }
}

}  // namespace
