/*
 * Checks the popup of saved matches on the multiplayer setup screen: its entries and name plates,
 * its timing, and deleting, resuming and scrolling. Tests fill gameSaveData before the screen
 * opens. The list shows that vector in reverse, and the buttons of an entry carry the index of its
 * record as their tag, which leads a tap back to the record. A delete changes both the vector and
 * the store at once, while a resume takes the record out of the vector only and leaves it in the
 * store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/CommanBridge.h"
#include "engine/director.h"
#include "engine/widgets.h"
#include "menus/LevelScreen_multiplayer.h"
#include "menus/saved_games_popup.h"
#include "menus_support.h"
#include "saves/saved_games.h"
#include "saves_test_records.h"

namespace {

using menus_test::MenuTest;

// Matches of two or three players start from the four-player record and only their counts are
// changed, so a test that depends on particular seats sets isPlayerEnable itself. The saved time
// is shown as given and need not be a date.
playareaInfo record(int players, const std::string& savedAt) {
    playareaInfo r = saves_test::freshMatch(players <= 4 ? 4 : players);
    r.TotalNoPlayer_Original = r.TotalNoPlayer = players;
    r.saveGameTime = savedAt;
    return r;
}

// The parts of one list entry.
struct Entry {
    // These point at nodes of the list and own nothing, so entries are collected again after the
    // list changes. A null pointer means that the part was not found.
    const engine::Sprite* panel = nullptr;
    std::vector<const engine::Label*> texts;
    std::vector<const engine::Sprite*> plates;
    const engine::Sprite* remove = nullptr;
    const engine::Sprite* resume = nullptr;
};

// Sorts the children by type and then by picture name. Labels keep their child order, which is why
// texts[0] is the date and texts[1] the game type.
Entry entryOf(const engine::Node& item) {
    Entry e;
    e.panel = dynamic_cast<const engine::Sprite*>(&item);
    for (const engine::Node* child : item.children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
            e.texts.push_back(label);
            continue;
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite == nullptr) continue;
        if (sprite->picture() == "SG_close.png") e.remove = sprite;
        if (sprite->picture() == "SG_play.png") e.resume = sprite;
        if (sprite->picture().starts_with("name_plate_6_")) e.plates.push_back(sprite);
    }
    return e;
}

// The plate must have at least one child, since the name is read from the first; the result is
// null if that child is not a label.
const engine::Label* plateName(const engine::Sprite& plate) {
    return dynamic_cast<const engine::Label*>(plate.children().front());
}

class SavedGamesTest : public MenuTest {
  protected:
    // Needs at least one saved match, as the button that opens the popup is otherwise scaled to 0.
    // The last wait covers the half second before the popup appears and the half second until
    // input is back.
    LevelScreen_multiplayer* openList() {
        LevelScreen_multiplayer* s =
            open<LevelScreen_multiplayer>(LevelScreen_multiplayer::createScene());
        stepFor(0.5);
        tapNode(*s->savedGamesButton());
        stepFor(1.0);
        return s;
    }
    static std::vector<Entry> entries(const LevelScreen_multiplayer& s) {
        std::vector<Entry> out;
        for (const engine::Node* item : s.savedGames().list()->items())
            out.push_back(entryOf(*item));
        return out;
    }
    // Parses the text in the store instead of looking at gameSaveData, so a test can see where the
    // two differ, as they do after a resume. Text that cannot be read fails the test but does not
    // stop it.
    [[nodiscard]] std::vector<playareaInfo> stored() const {
        std::vector<playareaInfo> out;
        EXPECT_TRUE(saves::readSavedGames(store().getString("savedGameData"), out));
        return out;
    }
};

TEST(SavedGamesPlates, GoToTheEnabledColoursOfSmallMatchesAndEveryColourOfLargeOnes) {
    struct Case {
        int players;
        std::vector<int> enabled;
        std::vector<menus::NamePlate> plates;
    };
    // Up to three players, the enabled colours fill the places from the left in rising order, so
    // colours 2 and 4 of a three-player match take the first two of its three places. From four to
    // six players each colour has its fixed place, enabled or not. Counts of 7 and 0 give no
    // plates.
    const Case cases[] = {
        {2, {2, 4}, {{2, {129, 45}}, {4, {387, 45}}}},
        {2, {1, 3}, {{1, {129, 45}}, {3, {387, 45}}}},
        {3, {1, 2, 4}, {{1, {100, 45}}, {2, {258, 45}}, {4, {416, 45}}}},
        {3, {2, 4}, {{2, {100, 45}}, {4, {258, 45}}}},  // a seat that finished
        {4, {1, 3}, {{1, {129, 65}}, {2, {387, 65}}, {3, {129, 25}}, {4, {387, 25}}}},
        {5,
         {1, 2, 3, 4, 5},
         {{1, {129, 85}}, {2, {387, 85}}, {3, {258, 55}}, {4, {129, 25}}, {5, {387, 25}}}},
        {6,
         {2},
         {{1, {129, 85}},
          {2, {387, 85}},
          {3, {129, 55}},
          {4, {387, 55}},
          {5, {129, 25}},
          {6, {387, 25}}}},
        {2, {1, 2, 3, 4}, {{1, {129, 45}}, {2, {387, 45}}}},  // never more plates than places
        {7, {1}, {}},
        {0, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        playareaInfo r;
        r.TotalNoPlayer_Original = c.players;
        for (const int colour : c.enabled) r.isPlayerEnable[colour] = true;
        const std::vector<menus::NamePlate> plates = menus::namePlatesOf(r);
        ASSERT_EQ(plates.size(), c.plates.size());
        for (size_t i = 0; i < plates.size(); ++i) {
            EXPECT_EQ(plates[i].colour, c.plates[i].colour) << i;
            EXPECT_EQ(plates[i].at, c.plates[i].at) << i;
        }
    }
}

TEST_F(SavedGamesTest, EntriesAreNewestFirstWithTheirDateTypeNamesAndIndices) {
    playareaInfo older = record(4, "Sat, 4 Jan 2025 8:1:2");
    playareaInfo three = record(3, "Sun, 5 Jan 2025 9:7:3");
    // Names and seats are both indexed by colour. With colour 3 empty, the third plate must show
    // colour 4 and "Di", which would go wrong if plates were numbered by their place.
    three.isPlayerEnable = {false, true, true, false, true};
    three.name = {"", "Ann", "Bob", "", "Di"};
    playareaInfo newest = record(6, "Mon, 6 Jan 2025 10:0:0");
    newest.name[6] = "WWWWWWWWWW";  // wider than its plate
    // The vector runs from oldest to newest and the list reverses it, so the expected indices
    // below are 2, 1, 0. The order comes from the place in the vector: other tests use texts that
    // are no dates.
    gameSaveData = {older, three, newest};

    LevelScreen_multiplayer* s = openList();
    ASSERT_TRUE(s->isSaveListOpen());
    const std::vector<Entry> list = entries(*s);
    ASSERT_EQ(list.size(), 3u);
    const struct {
        const char* date;
        const char* type;
        int index;
        size_t plates;
    } expected[] = {{"Mon, 6 Jan 2025 10:0:0", "Game Type : 6 Players", 2, 6},
                    {"Sun, 5 Jan 2025 9:7:3", "Game Type : 3 Players", 1, 3},
                    {"Sat, 4 Jan 2025 8:1:2", "Game Type : 4 Players", 0, 4}};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const Entry& e = list[i];
        EXPECT_EQ(e.panel->picture(), "SG_Panel.png");
        ASSERT_EQ(e.texts.size(), 2u);
        EXPECT_EQ(e.texts[0]->text(), expected[i].date);
        EXPECT_EQ(e.texts[0]->position(), (engine::Vec2{258, 150}));
        EXPECT_EQ(e.texts[1]->text(), expected[i].type);
        EXPECT_EQ(e.texts[1]->position(), (engine::Vec2{258, 123}));
        ASSERT_NE(e.remove, nullptr);
        ASSERT_NE(e.resume, nullptr);
        EXPECT_EQ(e.remove->tag(), expected[i].index);
        EXPECT_EQ(e.resume->tag(), expected[i].index);
        EXPECT_EQ(e.remove->position(), (engine::Vec2{42, 135}));
        EXPECT_EQ(e.resume->position(), (engine::Vec2{475, 135}));
        EXPECT_EQ(e.plates.size(), expected[i].plates);
    }
    // Three players on colours 1, 2 and 4.
    const std::vector<const engine::Sprite*>& plates = list[1].plates;
    ASSERT_EQ(plates.size(), 3u);
    const char* pictures[] = {"name_plate_6_1.png", "name_plate_6_2.png", "name_plate_6_4.png"};
    const engine::Vec2 at[] = {{100, 45}, {258, 45}, {416, 45}};
    const char* names[] = {"Ann", "Bob", "Di"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(plates[k]->picture(), pictures[k]);
        EXPECT_EQ(plates[k]->position(), at[k]);
        EXPECT_EQ(plateName(*plates[k])->text(), names[k]);
        EXPECT_FLOAT_EQ(plateName(*plates[k])->scaleX(), 1);
    }
    // A name wider than its plate is shrunk to the plate's width less 5.
    ASSERT_EQ(list[0].plates.size(), 6u);
    const engine::Sprite& wide = *list[0].plates[5];
    const engine::Label& wideName = *plateName(wide);
    // The shrinking can only be checked if the unscaled name really is too wide, so that is made
    // certain first. Both scales then have to match, or the letters would be distorted.
    ASSERT_GT(wideName.contentSize().width, wide.contentSize().width - 5);
    EXPECT_FLOAT_EQ(wideName.scaleX() * wideName.contentSize().width, wide.contentSize().width - 5);
    EXPECT_FLOAT_EQ(wideName.scaleY(), wideName.scaleX());
    // Stacked from the top of the list, newest first.
    EXPECT_GT(centreOf(*list[0].panel).y, centreOf(*list[1].panel).y);
}

TEST_F(SavedGamesTest, PopupOpensAndClosesOnItsTimesAndNothingElseTakesTouchesMeanwhile) {
    gameSaveData = {record(4, "a")};
    LevelScreen_multiplayer* s =
        open<LevelScreen_multiplayer>(LevelScreen_multiplayer::createScene());
    stepFor(0.5);
    const menus::SavedGamesPopup& popup = s->savedGames();
    EXPECT_EQ(popup.root()->scaleX(), 0);
    tapNode(*s->savedGamesButton());
    EXPECT_TRUE(s->isSaveListOpen());
    EXPECT_FALSE(inputOn());
    // Half a second is 30 frames. The tap took one and this wait takes 28, so the popup is still
    // hidden at frame 29 and appears with the next step. In the same way, input comes back at
    // frame 60 and not at 59.
    stepFor(0.5 - 2.0 / 60);
    EXPECT_EQ(popup.root()->scaleX(), 0);
    step();
    EXPECT_EQ(popup.root()->scaleX(), 1);
    stepFor(0.5 - 1.0 / 60);
    EXPECT_FALSE(inputOn());
    step();
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(popup.panel()->scaleX(), 1);

    // Input is on again by now, so it is the open popup that keeps these taps from the screen, not
    // the switched-off input.
    tapNode(*s->playButton());
    tapNode(*s->countButton(4));
    tapNode(*s->backButton());
    EXPECT_EQ(s->selectedCount(), 2);
    EXPECT_EQ(s->editing(), 0);
    // Longer than the half second Play and Back take to change the scene, so a change started by
    // one of the taps would have shown by now.
    stepFor(1);
    EXPECT_EQ(runningScreen(), "LevelScreen_multiplayer");

    // The first pass closes the popup opened above; the second has to open it again before it can
    // try the key. With the popup open, the key closes it and does not leave the screen.
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key);
        if (key) {
            tapNode(*s->savedGamesButton());
            stepFor(1);
            backKey();
            step();  // as long as the tap below takes
        } else {
            tapNode(*popup.closeButton());
        }
        EXPECT_FALSE(s->isSaveListOpen());
        EXPECT_FALSE(inputOn());
        // Closing takes 0.7 seconds from the touch or key, and one frame of that has already
        // passed.
        stepFor(0.7 - 1.0 / 60);
        EXPECT_EQ(popup.root()->scaleX(), 0);
        EXPECT_EQ(popup.panel()->scaleX(), 0);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(runningScreen(), "LevelScreen_multiplayer");
    }
}

TEST_F(SavedGamesTest, ThePopupsPicturesAreDecodedWhileItWaitsToAppear) {
    gameSaveData = {record(4, "a"), record(6, "b")};
    engine::director().setDrawingEnabled(true);
    LevelScreen_multiplayer* s =
        open<LevelScreen_multiplayer>(LevelScreen_multiplayer::createScene());
    stepFor(0.5);
    const engine::Backend& backend = engine::director().backend();
    // Taken before the tap, so that only the pictures added by the popup are compared.
    const size_t screenOnly = backend.decodedPictures();
    tapNode(*s->savedGamesButton());
    // Still hidden, but its dimming, panel, close button and the entries' pictures are on their
    // way: the frame it appears in draws them without decoding them.
    EXPECT_EQ(s->savedGames().root()->scaleX(), 0);
    // Dimming, popup panel and close button make 3, the entry panel 1, the name plates 6 and the
    // two entry buttons 2, so 12 in all. A picture counts once however many entries use it: the
    // four-player match adds none to those of the six-player one.
    const size_t popupPictures = 3 + 1 + 6 + 2;  // with the six name plates and the buttons
    EXPECT_EQ(backend.decodedPictures(), screenOnly + popupPictures);
    stepFor(1.0);
    EXPECT_EQ(backend.decodedPictures(), screenOnly + popupPictures);
}

TEST_F(SavedGamesTest, DeletingAnEntryRemovesItsRecordStoresTheListAndTracesIt) {
    const playareaInfo older = record(4, "older");
    const playareaInfo newer = record(2, "newer");
    gameSaveData = {older, newer};
    LevelScreen_multiplayer* s = openList();
    ASSERT_EQ(entries(*s).size(), 2u);
    effectsPlayed();
    tapNode(*entries(*s)[0].remove);  // the newer match, on top
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Button_Click.mp3"});
    ASSERT_EQ(gameSaveData.size(), 1u);
    EXPECT_EQ(gameSaveData[0], older);
    EXPECT_EQ(stored(), gameSaveData);
    // The index is the record's place before the delete, 1 for the entry on top, and the count is
    // what remains afterwards.
    EXPECT_EQ(linesOf("delete"), std::vector<std::string>{R"("ev":"delete","index":1,"count":1})"});
    // The vector and the store have changed with the tap itself, but the list is read only after
    // one more frame.
    step();
    std::vector<Entry> left = entries(*s);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].texts[0]->text(), "older");
    EXPECT_EQ(left[0].remove->tag(), 0);

    tapNode(*left[0].remove);
    EXPECT_TRUE(gameSaveData.empty());
    EXPECT_TRUE(stored().empty());
    step();
    EXPECT_TRUE(entries(*s).empty());
    EXPECT_TRUE(s->isSaveListOpen());
    EXPECT_NE(s->savedGamesButton()->scaleX(), 0);  // as it was until the screen is built again
}

// The store keeps the resumed record until the board says the match ended (saves_resume_test).
// A delete takes out its own entry only: the others stay as built, the newer ones retagged.
TEST_F(SavedGamesTest, DeletingLeavesTheOtherEntriesAsTheyWereBuilt) {
    gameSaveData = {record(4, "A"), record(2, "B"), record(5, "C")};
    LevelScreen_multiplayer* s = openList();
    const std::vector<engine::Node*> before = s->savedGames().list()->items();  // C, B, A
    ASSERT_EQ(before.size(), 3u);
    // Copied before the delete, because this is the place of B, which A has to take over.
    const engine::Vec2 middle = before[1]->position();
    tapNode(*entries(*s)[1].remove);
    step();
    // Comparing the pointers shows that the nodes themselves were kept; a rebuilt list with the
    // same texts would not pass.
    EXPECT_EQ(s->savedGames().list()->items(), (std::vector<engine::Node*>{before[0], before[2]}));
    const std::vector<Entry> left = entries(*s);
    EXPECT_EQ(left[0].texts[0]->text(), "C");
    // C was record 2 and moves to 1 when record 1 goes, while A stays at 0. With its old tag, C's
    // button would point past the end of the two records left.
    EXPECT_EQ(left[0].remove->tag(), 1);
    EXPECT_EQ(left[0].resume->tag(), 1);
    EXPECT_EQ(left[1].remove->tag(), 0);
    EXPECT_EQ(before[2]->position(), middle);  // moved up into the freed place
    tapNode(*left[0].resume);
    EXPECT_EQ(curPlayareaInfo.saveGameTime, "C");
}

TEST_F(SavedGamesTest, ResumingHandsTheRecordToTheBoardOfItsCountAndTakesItOffTheList) {
    struct Case {
        int players;
        const char* board;
    };
    for (const Case c : {Case{4, "PlayArea"}, Case{2, "PlayArea"}, Case{5, "PlayArea_5_PL"},
                         Case{6, "PlayArea_6_PL"}}) {
        SCOPED_TRACE(c.players);
        playareaInfo chosen = record(c.players, "chosen");
        // The base record is made for four players, so the two seats of this match, colours 1 and
        // 3, are set by hand.
        if (c.players == 2) chosen.isPlayerEnable = {false, true, false, true, false};
        const playareaInfo other = record(4, "other");
        gameSaveData = {chosen, other};
        store().remove("savedGameData");  // a new launch on a store holding just these
        // The pass before left its records in the store and in the bridge. The new vector is set
        // first, then the stored text is removed, the loaded state forgotten, and last the change
        // announced.
        CommanBridge::getInstance().forgetLoadedSavedGames();
        CommanBridge::getInstance().savedGamesChanged();
        // Cleared so that the comparison below cannot be met by a record left from an earlier
        // pass.
        curPlayareaInfo = {};
        LevelScreen_multiplayer* s = openList();
        const std::vector<Entry> list = entries(*s);
        ASSERT_EQ(list.size(), 2u);
        // The chosen match was put in first, which makes it the older one and places it second in
        // the list.
        tapNode(*list[1].resume);
        EXPECT_EQ(curPlayareaInfo, chosen);
        EXPECT_EQ(gameSaveData, std::vector<playareaInfo>{other});
        EXPECT_EQ(stored(), (std::vector<playareaInfo>{chosen, other}));
        EXPECT_TRUE(isLoadSaveGame);
        EXPECT_EQ(TotalNoPlayer, c.players);
        // A resume reaches the board with the next frame, without the half second that Play waits.
        step();
        EXPECT_EQ(runningScreen(), c.board);

        s = openList();
        // The store still held the resumed record, yet building the screen again does not bring it
        // back into the list.
        ASSERT_EQ(entries(*s).size(), 1u);
        EXPECT_EQ(entries(*s)[0].texts[0]->text(), "other");
        EXPECT_FALSE(isLoadSaveGame);  // the setup screen clears it
    }
}

TEST_F(SavedGamesTest, ALongListScrollsByDraggingWithoutPressingItsButtons) {
    for (int i = 0; i < 8; ++i) gameSaveData.push_back(record(4, "match " + std::to_string(i)));
    LevelScreen_multiplayer* s = openList();
    engine::ListView& list = *s->savedGames().list();
    // Only the entries in view are made: the four newest.
    ASSERT_EQ(entries(*s).size(), 4u);
    EXPECT_EQ(entries(*s)[0].texts[0]->text(), "match 7");
    ASSERT_GT(list.maxScrollOffset(), 0);
    // A drag that begins on a delete button.
    const engine::Vec2 from = centreOf(*entries(*s)[3].remove);
    touch(engine::TouchPhase::Began, from);
    // Nine moves add up to 900, more than the list can scroll, so it has to stop exactly at its
    // greatest offset. The touch also ends as a drag, so the delete button it began on is not
    // pressed and all eight records remain.
    for (int dy = 100; dy <= 900; dy += 100)
        touch(engine::TouchPhase::Moved, from + engine::Vec2{0, static_cast<float>(dy)});
    touch(engine::TouchPhase::Ended, from + engine::Vec2{0, 900});
    EXPECT_EQ(gameSaveData.size(), 8u);
    EXPECT_FLOAT_EQ(list.scrollOffset(), list.maxScrollOffset());
    EXPECT_TRUE(s->isSaveListOpen());

    // The oldest match, at the bottom, scrolled in with its own texts and indices.
    const Entry bottom = entries(*s).back();
    // The entry is looked up again after the scroll, because entries are made only as they come
    // into view. Its tag of 0 and the resume below show that it leads to its own record.
    EXPECT_EQ(bottom.texts[0]->text(), "match 0");
    EXPECT_EQ(bottom.resume->tag(), 0);
    tapNode(*bottom.resume);
    EXPECT_EQ(curPlayareaInfo.saveGameTime, "match 0");
}

}  // namespace
