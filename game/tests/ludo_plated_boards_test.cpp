// The five- and six-player boards as scenes: their layout (plates, highlight, fixed die), the
// turn around them, shared cells, walk-backs across the wrap, a colour finishing, and a saved
// match with a finished colour coming back as drawn. Each case runs on both boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "ludo/PlayArea_5_PL.h"
#include "ludo/PlayArea_6_PL.h"
#include "ludo/boards.h"
#include "ludo_scene_support.h"
#include "ludo_test_support.h"
#include "saves_test_records.h"

namespace {

using ludo::MatchState;
using ludo_scene_test::BoardTest;
using ludo_test::putToken;

// Expects 5 or 6; anything but 5 gets the six-player table.
const ludo::BoardTable& tableOf(int seats) {
    return seats == 5 ? ludo::board5 : ludo::board6;
}

// Fills one or two numbers into a picture name. A format with a single %d ignores the second
// argument, and a name longer than 63 characters would be cut off.
std::string picture(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

// Every node below `node` (itself included).
void visit(const engine::Node& node, const std::function<void(const engine::Node&)>& f) {
    // The node itself comes first, then its children depth-first, so the callback sees a parent
    // before what hangs on it.
    f(node);
    for (const engine::Node* child : node.children()) visit(*child, f);
}

// Looks at direct children and returns the first label, or null when there is none; a label deeper
// down is not found. Callers that expect one must check before using it.
const engine::Label* labelChild(const engine::Node& node) {
    for (const engine::Node* child : node.children())
        if (const auto* l = dynamic_cast<const engine::Label*>(child)) return l;
    return nullptr;
}

// Fixture for both larger boards. The helpers turn a seat count into the right scene class, table
// and list of colours, and hand the scene back as the shared PlatedBoard type, so one test body
// can loop over 5 and 6. Tests that need members of one class open it directly.
class PlatedBoards : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Indexed by colour, with slot 0 empty. Six names serve both boards, the five-player one
        // leaving the last unused.
        Player_name_color_wice = {"", "Ann", "Bob", "Cy", "Di", "Eve", "Fay"};
    }

    ludo::PlatedBoard* openFreshBoard(int seats) {
        if (seats == 5) return openFresh<PlayArea_5_PL>({1, 2, 3, 4, 5});
        return openFresh<PlayArea_6_PL>({1, 2, 3, 4, 5, 6});
    }
    ludo::PlatedBoard* openRecordedBoard(int seats, const playareaInfo& record) {
        if (seats == 5) return openRecord<PlayArea_5_PL>(record);
        return openRecord<PlayArea_6_PL>(record);
    }

    // Every colour in play with its first six behind it, the die with `cp`.
    static MatchState inPlay(int seats, int cp) {
        // The tokens keep their default place in the yard. With isOneTimeGoOut set, no colour has
        // a forced six pending that could overrule a roll.
        MatchState s;
        s.currentPlayer = cp;
        s.currentDiceCount = 2;
        for (int p = 1; p <= seats; ++p) {
            s.goOutLimit[p] = 6;
            s.isOneTimeGoOut[p] = true;
        }
        return s;
    }
    // seats picks the board, while the list names the colours still playing. They differ when a
    // colour has finished: the resumed six-player match below passes 6 with a list that lacks 5.
    static playareaInfo recordOn(int seats, const MatchState& s,
                                 std::initializer_list<int> inPlay) {
        return recordOf(s, inPlay, seats, tableOf(seats));
    }
    // An initializer_list does not own its elements. The static objects keep the backing arrays
    // alive after the return; a list built in the return statement would dangle.
    static std::initializer_list<int> allSeats(int seats) {
        static constexpr std::initializer_list<int> five{1, 2, 3, 4, 5};
        static constexpr std::initializer_list<int> six{1, 2, 3, 4, 5, 6};
        return seats == 5 ? five : six;
    }
};

TEST_F(PlatedBoards, EachBoardHasItsPictureHighlightsPlatesAndOneDieInTheMiddle) {
    struct Case {
        int seats;
        float layerX, layerY;  // on this tall screen (isIPhone5)
        // Indexed by colour, so slot 0 is a filler, and on the five-player board so is slot 6.
        std::array<float, 7> plateRotation;
        engine::Vec2 die;
    };
    const Case cases[] = {
        {5, 0.98f, 0.74f, {0, 72, 142, -143, -73, 0, 0}, {382.802f, 496.701f}},
        {6, 0.94f, 0.7f, {0, 28, 90, -209, 209, -90, -29}, {387, 510}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        const ludo::BoardTable& b = tableOf(c.seats);
        ludo::PlatedBoard* area = openFreshBoard(c.seats);
        ASSERT_NE(area, nullptr);
        EXPECT_FLOAT_EQ(area->boardLayer()->scaleX(), c.layerX);
        EXPECT_FLOAT_EQ(area->boardLayer()->scaleY(), c.layerY);
        EXPECT_EQ(area->boardPicture()->picture(), picture("PA_GameBoard_%d_PL.png", c.seats));
        EXPECT_EQ(area->boardPicture()->position(), engine::Vec2(384, 512));

        const int cp = area->matchState().currentPlayer;
        // A fresh deal with each colour enabled starts with colour 1, so the loop below expects
        // that one highlight to be visible and the rest hidden.
        EXPECT_EQ(cp, 1);
        for (int p = 1; p <= c.seats; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(area->highlight(p)->picture(), picture("PA_GameBoard_%d_%d.png", c.seats, p));
            EXPECT_EQ(area->highlight(p)->isVisible(), p == cp);
            const engine::Sprite& plate = *area->plate(p);
            EXPECT_EQ(plate.picture(), picture("name_plate_%d_%d.png", c.seats, p));
            EXPECT_EQ(plate.position(), b.platePosition[p]);
            EXPECT_EQ(plate.rotation(), c.plateRotation[p]);
            const engine::Label& name = *area->nameLabel(p);
            EXPECT_EQ(name.parent(), &plate);
            EXPECT_EQ(name.text(), Player_name_color_wice[p]);
            EXPECT_EQ(name.font(), "arial.ttf");
            EXPECT_EQ(name.fontSize(), 30);
            EXPECT_TRUE(name.isVisible());
            // contentSize is the unscaled size, so it has to be multiplied by the scale to get the
            // drawn width. The label is a child of the plate, which puts both widths in the
            // plate's own units.
            EXPECT_LE(name.contentSize().width * name.scaleX(), plate.contentSize().width);
            EXPECT_EQ(area->character(p)->picture(), picture("PA_Char_%d_%d.png", c.seats, p));
            // The character picture exists from the start but stays hidden while its colour is
            // playing.
            EXPECT_FALSE(area->character(p)->isVisible());
            for (int k = 1; k <= 4; ++k) {
                EXPECT_TRUE(area->token(p, k)->isVisible());
                // In the yard a token's drawing order is its own number, 1 to 4, unlike on a track
                // cell, where the board's table gives the order.
                EXPECT_EQ(area->token(p, k)->localZOrder(), k) << k;
                EXPECT_EQ(area->token(p, k)->position(), b.yardSlot[p][k]);
            }
        }
        EXPECT_EQ(area->dieSprite()->position(), c.die);
        // The die picture is named by the colour in turn and then the face.
        EXPECT_EQ(area->dieSprite()->picture(),
                  picture("Dice_%d_%d.png", cp, area->matchState().currentDiceCount));
        int panels = 0;
        // Walks the whole layer, because a panel could hang at any depth and would not show up in
        // a check of the direct children.
        visit(*area->boardLayer(), [&](const engine::Node& n) {
            const auto* s = dynamic_cast<const engine::Sprite*>(&n);
            if (s && (s->picture().starts_with("PA_Panel") || s->picture() == "PA_GameBoard1.png"))
                ++panels;
        });
        EXPECT_EQ(panels, 0) << "no seat panels and no under-board on the larger boards";
    }
}

TEST_F(PlatedBoards, ALongNameIsNarrowedToItsPlate) {
    // The name is replaced before the board opens, so the plate is built with the long one.
    Player_name_color_wice[2] = "Bartholomew the Magnificent";
    ludo::PlatedBoard* area = openFresh<PlayArea_6_PL>({1, 2, 3, 4, 5, 6});
    const engine::Label& name = *area->nameLabel(2);
    EXPECT_LT(name.scaleX(), 1);
    // Both axes shrink by the same factor, so the letters keep their proportions.
    EXPECT_FLOAT_EQ(name.scaleX(), name.scaleY());
    EXPECT_LE(name.contentSize().width * name.scaleX(), area->plate(2)->contentSize().width);
}

TEST_F(PlatedBoards, TheHighlightBlinksAndFollowsTheTurnWhileTheDieStaysPut) {
    for (const int seats : {5, 6}) {
        SCOPED_TRACE(seats);
        // The turn starts one colour before the last, so two passes cover the step to the last
        // colour and the wrap: 4, 5, 1 on five seats and 5, 6, 1 on six.
        ludo::PlatedBoard* area =
            openRecordedBoard(seats, recordOn(seats, inPlay(seats, seats - 1), allSeats(seats)));
        const engine::Vec2 diePlace = area->dieSprite()->position();
        // Out for half a second, in for half a second, over and over.
        const engine::Sprite& lit = *area->highlight(seats - 1);
        // Each extreme starts at the opposite end, so the first frame replaces both.
        uint8_t least = 255, most = 0;
        for (int frame = 0; frame < 120; ++frame) {
            step();
            least = std::min(least, lit.opacity());
            most = std::max(most, lit.opacity());
        }
        // The limits stop short of 0 and 255 because a sampled frame need not fall exactly on the
        // turning point of the fade.
        EXPECT_LE(least, 10);
        EXPECT_GE(most, 245);

        // Nothing moves on a 3 with every token in its yard: the last colour, then round to 1.
        for (const int next : {seats, 1}) {
            // Old events have to go first, or the wait below would be satisfied at once by the
            // turn event of the previous pass.
            events.clear();
            roll(3);
            stepUntil([&] { return !eventsNamed("turn").empty(); }, 1);
            EXPECT_EQ(area->matchState().currentPlayer, next);
            for (int p = 1; p <= seats; ++p) EXPECT_EQ(area->highlight(p)->isVisible(), p == next);
            EXPECT_EQ(area->dieSprite()->position(), diePlace);
            // The face stays at the 3 just rolled while the picture changes to the next colour's
            // die.
            EXPECT_EQ(area->dieSprite()->picture(), picture("Dice_%d_%d.png", next, 3));
        }
    }
}

TEST_F(PlatedBoards, WithColoursFiveAndSixRemovedTheTurnCyclesThroughOneToFour) {
    // Colour 4 holds the die, so the first hand-over already has to skip both removed colours.
    PlayArea_6_PL* area = openRecord<PlayArea_6_PL>(recordOn(6, inPlay(6, 4), allSeats(6)));
    area->RemovePlayer(5);
    area->RemovePlayer(6);
    // Rolling has to wait until the board takes input again after the removals.
    stepUntil(inputOn, 2);
    for (const int p : {5, 6}) {
        EXPECT_TRUE(area->character(p)->isVisible()) << p;
        // Removed tokens are still there as nodes and are told apart by their tag.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(area->token(p, k)->tag(), ludo::kRemovedTag);
    }
    EXPECT_EQ(TotalNoPlayer, 4);
    std::vector<int> turns;
    for (int i = 0; i < 5; ++i) {
        events.clear();
        // A 3 with each token in its yard moves nothing, so one roll is one hand-over: from 4 to
        // 1, then 2, 3, 4 and 1 again.
        roll(3);
        stepUntil([&] { return !eventsNamed("turn").empty(); }, 1);
        turns.push_back(area->matchState().currentPlayer);
        EXPECT_EQ(area->dieSprite()->position(), engine::Vec2(387, 510));
    }
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST_F(PlatedBoards, TokensSharingACellShrinkByTheBoardsReductions) {
    struct Case {
        int seats;
        int waiting;  // tokens of colour 2 already on safe cell 9
        float scale;
        std::vector<engine::Vec2> offsets;  // in visiting order: colour 1 first
    };
    // Two tokens sit 10 to either side of the cell's centre, three sit at -12, 0 and 12. The
    // six-player board shrinks them further for the same number: 0.7 against 0.8 for two.
    const Case cases[] = {
        {5, 1, 0.8f, {{-10, 0}, {10, 0}}},
        {5, 2, 0.66f, {{-12, 0}, {0, 0}, {12, 0}}},
        {6, 1, 0.7f, {{-10, 0}, {10, 0}}},
        {6, 2, 0.56f, {{-12, 0}, {0, 0}, {12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seats << " board, " << c.waiting + 1 << " tokens");
        const ludo::BoardTable& b = tableOf(c.seats);
        MatchState s = inPlay(c.seats, 1);
        putToken(s, 1, 1, 5);
        for (int k = 1; k <= c.waiting; ++k) putToken(s, 2, k, 9);
        ludo::PlatedBoard* area =
            openRecordedBoard(c.seats, recordOn(c.seats, s, allSeats(c.seats)));
        roll(4);  // 6, 7, 8, 9
        // The die passes on because a 4 without a capture gives no second roll. Had the safe cell
        // not protected colour 2, colour 1 would have kept the die and this wait would not end.
        stepUntil([&] { return area->matchState().currentPlayer == 2; }, 3);
        // The order has to match the offsets: colour 1's token is visited first though it arrived
        // last, so it takes the leftmost place.
        std::vector<const engine::Sprite*> onNine{area->token(1, 1)};
        for (int k = 1; k <= c.waiting; ++k) onNine.push_back(area->token(2, k));
        for (size_t i = 0; i < onNine.size(); ++i) {
            EXPECT_FLOAT_EQ(onNine[i]->scale(), c.scale) << i;
            EXPECT_EQ(onNine[i]->position(), b.cellPosition[9] + c.offsets[i]) << i;
            // Sharing tokens take the drawing order of the cell, not their own number.
            EXPECT_EQ(onNine[i]->localZOrder(), b.cellZOrder[9]) << i;
        }
    }
}

TEST_F(PlatedBoards, ACaughtTokenWalksBackAcrossTheWrapAtOrderFiftyAndFullSize) {
    struct Case {
        int seats;
        int caught;  // colour with two tokens on `cell`
        int cell;
        int fromCell;  // colour 1's token, which lands on `cell`
    };
    // The cells lie just past the wrap, so the way back to the caught colour's start runs over the
    // last cell. The roll is the difference of the two cells: 3 - 1 = 2 and 2 - 1 = 1.
    const Case cases[] = {{5, 5, 3, 1}, {6, 3, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seats);
        const ludo::BoardTable& b = tableOf(c.seats);
        MatchState s = inPlay(c.seats, 1);
        putToken(s, 1, 1, c.fromCell);
        putToken(s, c.caught, 1, c.cell);
        putToken(s, c.caught, 2, c.cell);
        ludo::PlatedBoard* area =
            openRecordedBoard(c.seats, recordOn(c.seats, s, allSeats(c.seats)));
        const engine::Sprite& walker = *area->token(c.caught, 2);
        ASSERT_LT(walker.scale(), 1);  // shrunk by sharing the cell
        events.clear();
        roll(c.cell - c.fromCell);
        // Both tokens on the cell are caught by the one landing, and each logs its own event.
        stepUntil([&] { return eventsNamed("capture").size() == 2; }, 2);
        // It walks 1, N, N - 1, ... down to its start cell, then hops into its yard.
        float nearestLast = 1e9f;
        bool fullSizeAtFifty = true;
        stepUntil([&] {
            // Checked before anything is measured, because the order and size are expected to hold
            // during the walk and not once the token is home.
            if (walker.position() == b.yardSlot[c.caught][2]) return true;
            // trackLength is also the number of the last cell, so it can index the position table
            // directly.
            const engine::Vec2 d = walker.position() - b.cellPosition[b.trackLength];
            nearestLast = std::min(nearestLast, std::hypot(d.x, d.y));
            fullSizeAtFifty = fullSizeAtFifty && walker.localZOrder() == 50 && walker.scale() == 1;
            return false;
        });
        // The distance is sampled once per step, so the token may pass the cell between two
        // samples; 10 allows for that.
        EXPECT_LT(nearestLast, 10) << "the walk passes the last cell";
        EXPECT_TRUE(fullSizeAtFifty);
        // The order changes back slightly after the token arrives, hence the separate wait. It
        // settles at 1 although this is token 2, which a freshly opened board would draw at 2.
        stepUntil([&] { return walker.localZOrder() == 1; }, 0.1);
        EXPECT_EQ(area->matchState().cookery_current[c.caught][2], 0);
    }
}

TEST_F(PlatedBoards, AFinishedColourRestsAtHalfSizeUnderACrownWithItsRank) {
    for (const int seats : {5, 6}) {
        SCOPED_TRACE(seats);
        const ludo::BoardTable& b = tableOf(seats);
        MatchState s = inPlay(seats, 5);
        for (int k = 1; k <= 3; ++k) putToken(s, 5, k, -1, 6);
        putToken(s, 5, 4, -1, 5);
        // Has to agree with the three tokens placed at the finish, since the fourth finish is
        // recognised by this count.
        s.finishedCount[5] = 3;
        ludo::PlatedBoard* area = openRecordedBoard(seats, recordOn(seats, s, allSeats(seats)));
        const engine::Sprite& last = *area->token(5, 4);
        // From step 5 a 1 is the exact number for the finish.
        roll(1);
        float largest = 0;
        stepUntil(
            [&] {
                // The predicate runs as the scene steps, so it also records the peak size, which
                // is gone by the time the token rests at 0.5.
                largest = std::max(largest, last.scale());
                return last.position() == b.finishSpot[5][4];
            },
            2);
        stepFor(0.6);  // the hand-over, the finish order and the crown come (D + 2) d + 0.2 s on
        // The tolerance covers a peak that falls between two sampled frames.
        EXPECT_NEAR(largest, 1.2f, 0.05f) << "the last hop pulses";
        EXPECT_FLOAT_EQ(last.scale(), 0.5f);
        EXPECT_EQ(last.localZOrder(), 0) << "colour 5's finish spots are drawn under all";
        for (int k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(area->token(5, k)->scale(), 0.5f) << k;

        const engine::Sprite* crown = area->crown(5);
        ASSERT_NE(crown, nullptr);
        EXPECT_TRUE(crown->isVisible());
        // A crown given during play has this picture whatever the rank: second place gets it too
        // in the saved-match test. The rank is told by the label, unlike on a resumed crown, whose
        // picture carries it.
        EXPECT_EQ(crown->picture(), "_sp_taj_4.png");
        EXPECT_FLOAT_EQ(crown->scale(), 1.5f);
        EXPECT_EQ(crown->position(), b.crownPosition[5]);
        const engine::Label* rank = labelChild(*crown);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->text(), "1");
        EXPECT_EQ(rank->font(), "BD_Cartoon_Shout.ttf");
        EXPECT_EQ(rank->position(), engine::Vec2(50, 20));

        // The loading screen shows its ad over the board and gives it back.
        stepUntil([] { return runningScreen() == "LoadingScreen"; }, 1);
        // Compares the board object itself, so it must be the same scene that comes back and not a
        // newly built one.
        stepUntil([&] { return runningBoard() == &area->boardCore(); }, 2);
        // One scene on the stack means the loading screen was taken off again and no second board
        // lies beneath.
        EXPECT_EQ(engine::director().sceneStack().size(), 1u);
        // Colour 5 is done, so the die goes to the next one: round to 1 on five seats, on to 6 on
        // six.
        EXPECT_EQ(area->matchState().currentPlayer, seats == 5 ? 1 : 6);
    }
}

// A six-player match saved after colour 3 finished second (colour 5 first) comes back as drawn.
TEST_F(PlatedBoards, ASavedSixPlayerMatchResumesItsFinishedColoursAsDrawn) {
    MatchState s = inPlay(6, 3);
    // The number of finished colours and the rank of colour 5 must agree, because the next
    // finisher's rank follows from them: colour 3 gets 2.
    s.completedGamePlayer = 1;
    s.playerWinSequence[5] = 1;
    for (int k = 1; k <= 4; ++k) putToken(s, 5, k, -1, 6);
    for (int k = 1; k <= 3; ++k) putToken(s, 3, k, -1, 6);
    putToken(s, 3, 4, -1, 5);
    s.finishedCount[3] = 3;
    // A token out on the track makes the comparison cover a track cell as well as yards and finish
    // spots.
    putToken(s, 1, 1, 20);
    PlayArea_6_PL* area = openRecord<PlayArea_6_PL>(recordOn(6, s, {1, 2, 3, 4, 6}));
    roll(1);
    stepUntil([&] { return area->matchState().playerWinSequence[3] == 2; }, 1);
    // Waits for the loading screen to go and input to return, so that the tokens are at rest when
    // their places are noted.
    stepUntil([&] { return runningBoard() == &area->boardCore() && inputOn(); }, 4);
    ASSERT_EQ(area->crown(3)->picture(), "_sp_taj_4.png");

    // What a token looks like on screen. The defaulted comparison is exact, floats included, so a
    // resumed token must land on the very same values.
    struct Drawn {
        engine::Vec2 position;
        float scale;
        int z;
        bool operator==(const Drawn&) const = default;
    };
    std::array<std::array<Drawn, 5>, 7> drawn{};
    for (int p = 1; p <= 6; ++p)
        for (int k = 1; k <= 4; ++k) {
            const engine::Sprite& t = *area->token(p, k);
            drawn[p][k] = {t.position(), t.scale(), t.localZOrder()};
        }
    const playareaInfo saved = saveNow();
    EXPECT_EQ(saved.TotalNoPlayer_Original, 6);
    EXPECT_EQ(saved.completedGamePlayer, 2);
    EXPECT_EQ(saved.playerWinSequence[3], 2);
    // A finished colour is saved as not enabled, so its rank in playerWinSequence is what marks it
    // as finished when the match is opened again.
    EXPECT_FALSE(saved.isPlayerEnable[3]);

    step(70);
    PlayArea_6_PL* again = openRecord<PlayArea_6_PL>(saved);
    ASSERT_NE(again, nullptr);
    for (int p = 1; p <= 6; ++p)
        for (int k = 1; k <= 4; ++k) {
            const engine::Sprite& t = *again->token(p, k);
            EXPECT_EQ((Drawn{t.position(), t.scale(), t.localZOrder()}), drawn[p][k])
                << p << " " << k;
        }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FLOAT_EQ(again->token(3, k)->scale(), 0.5f);
        EXPECT_EQ(again->token(3, k)->position(), ludo::board6.finishSpot[3][k]);
    }
    for (const auto& [p, rank] : {std::pair{3, 2}, {5, 1}}) {
        const engine::Sprite* crown = again->crown(p);
        ASSERT_NE(crown, nullptr) << p;
        EXPECT_EQ(crown->picture(), picture("_sp_taj_%d.png", rank));
        // Smaller than the 1.5 of a crown given during play, so the crowns are left out of the
        // comparison with the drawn state and checked on their own.
        EXPECT_FLOAT_EQ(crown->scale(), 0.9f);
        EXPECT_TRUE(crown->isVisible());
        EXPECT_EQ(crown->position(), ludo::board6.crownPosition[p]);
        EXPECT_EQ(labelChild(*crown), nullptr) << "no rank label on a resumed crown";
        EXPECT_FALSE(again->nameLabel(p)->isVisible());
    }
    // Colour 3 finished its last token before the save, so the die had already moved on to 4.
    EXPECT_EQ(again->matchState().currentPlayer, 4);
    EXPECT_TRUE(again->highlight(4)->isVisible());
}

TEST_F(PlatedBoards, ARecordOfAnotherCountDealsAFreshMatchOfEverySeatAndKeepsTheRecord) {
    struct Case {
        int seats;
        int recorded;
    };
    // The record's seat count is both lower and higher than the board's, so a record with more
    // colours than the board has seats is covered too.
    for (const Case c : {Case{6, 4}, Case{5, 6}, Case{6, 5}}) {
        SCOPED_TRACE(testing::Message() << c.recorded << " on " << c.seats);
        const playareaInfo record = saves_test::freshMatch(c.recorded);
        enableSeats({1, 3});  // what the menus left from a match before
        // Capturing has to start before the board opens, because the message is written while the
        // record is being turned down.
        saves_test::LogCapture log;
        events.clear();
        ludo::PlatedBoard* area = openRecordedBoard(c.seats, record);
        ASSERT_NE(area, nullptr);
        // The fresh deal must leave the stored record as it was, field for field, so opening the
        // wrong board does not cost the player the saved match.
        EXPECT_EQ(curPlayareaInfo, record);
        EXPECT_TRUE(eventsNamed("resume").empty());
        ASSERT_EQ(eventsNamed("deal").size(), 1u);
        // The deal names each seat of the board, which shows that the {1, 3} enabled beforehand
        // was replaced and did not limit the new match.
        EXPECT_NE(eventsNamed("deal")[0].line.find(c.seats == 5 ? R"("seats":[1,2,3,4,5])"
                                                                : R"("seats":[1,2,3,4,5,6])"),
                  std::string::npos)
            << eventsNamed("deal")[0].line;
        EXPECT_EQ(TotalNoPlayer, c.seats);
        EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& l) {
            return l.find("cannot be resumed") != std::string::npos;
        }));
    }
}

}  // namespace
