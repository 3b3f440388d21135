// Hundreds of seeded matches on the four-, five- and six-player boards, of every seat count and
// with seats removed during play, played by touch as the autoplay bot plays (die when it can be
// rolled, else a pulsing token drawn from its own generator). Nothing is drawn. Every match must
// end with a complete ranking, and after every move every token must stand where its seat's
// path can take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "ludo/PlayArea_5_PL.h"
#include "ludo/PlayArea_6_PL.h"
#include "ludo/boards.h"
#include "ludo/place.h"
#include "ludo_scene_support.h"

namespace {

using ludo_scene_test::BoardTest;

// The board of a seat count, as the multiplayer setup chooses it.
struct MatchSetup {
    int board = 4;
    std::vector<int> seats;
    std::vector<int> removed;  // in this order, during play
    uint64_t matches = 60;
};

void PrintTo(const MatchSetup& s, std::ostream* out) {
    const auto list = [out](const std::vector<int>& v) {
        *out << "{ ";
        for (size_t i = 0; i < v.size(); ++i) *out << (i ? ", " : "") << v[i];
        *out << " }";
    };
    if (s.board != 4) *out << "board " << s.board << " ";
    list(s.seats);
    if (!s.removed.empty()) {
        *out << " without ";
        list(s.removed);
    }
}

const ludo::BoardTable& tableOf(int board) {
    return board == 5 ? ludo::board5 : board == 6 ? ludo::board6 : ludo::board4;
}

std::unique_ptr<engine::Scene> sceneOf(int board) {
    if (board == 5) return PlayArea_5_PL::createScene();
    if (board == 6) return PlayArea_6_PL::createScene();
    return PlayArea::createScene();
}

// The reason a token's state is one its seat cannot reach, or empty.
std::string unreachable(const ludo::BoardTable& b, int seat, int cell, int tag) {
    if (!ludo::isValidTokenState(b, cell, tag)) return "not a state of this board";
    if (tag == ludo::kRemovedTag) return "a removed token of a seat in play";
    // The track cells after the seat's entry cell and before its start cell are never its own.
    for (int c = b.homeEntryCell[seat] % b.trackLength + 1; c != b.startCell[seat];
         c = c % b.trackLength + 1)
        if (cell == c) return "past its entry cell";
    return {};
}

class BoardAutoplay : public BoardTest {
  protected:
    struct Outcome {
        std::vector<int> seats;  // row order
        std::vector<std::string> verdicts;
        std::vector<int> ranks;  // playerWinSequence of the seats in row order
        std::vector<int> removed;
        long moves = 0;
        bool ended = false;
    };

    // One match of `setup`, dice from `seed`, token choices from the driver's own generator.
    // A seat is removed as the remove button allows it, after every ten moves.
    Outcome play(const MatchSetup& setup, uint64_t seed) {
        const std::vector<int>& seats = setup.seats;
        board_ = &tableOf(setup.board);
        engine::sharedRandom().seed(seed);
        engine::Random choices;
        choices.seed(seed * 2654435761u + 17);
        Outcome out;
        ended_ = false;
        moves_ = 0;
        // The recording audio keeps the last few thousand effects; nobody reads them here.
        (void)engine::director().audio().takePlayedEffects();
        isPlayerEnable = {};
        for (const int p : seats) isPlayerEnable[p] = true;
        TotalNoPlayer = static_cast<int>(seats.size());
        isLoadSaveGame = false;
        engine::director().runWithScene(sceneOf(setup.board));
        step();
        size_t removals = 0;
        const double limit = now() + 4 * 3600;  // of game time
        while (!ended_ && now() < limit && failures_ == 0) {
            ludo::BoardCore* area = runningBoard();
            if (area == nullptr || !inputOn() || !area->openPopup().empty()) {
                step();
                continue;
            }
            if (removals < setup.removed.size() && moves_ >= 10 * static_cast<long>(removals + 1)) {
                const int seat = setup.removed[removals];
                if (area->removeButton()->scaleX() > 0 && isPlayerEnable[seat]) {
                    area->RemovePlayer(seat);
                    out.removed.push_back(seat);
                    ++removals;
                    continue;
                }
            }
            if (const engine::Node* die = area->rollableDie()) {
                tapNode(*die);
                continue;
            }
            const std::vector<const engine::Node*> tokens = area->tappableTokens();
            if (tokens.empty()) {
                step();
                continue;
            }
            const int pick = choices.uniform(0, static_cast<int>(tokens.size()) - 1);
            tapNode(*tokens[static_cast<size_t>(pick)]);
        }
        out.ended = ended_;
        out.moves = moves_;
        if (ludo::BoardCore* area = runningBoard()) {
            for (const auto& row : area->resultPopup().shownRows()) {
                out.seats.push_back(row.seat);
                out.verdicts.push_back(row.verdict);
                out.ranks.push_back(area->matchState().playerWinSequence[row.seat]);
            }
        }
        return out;
    }

    void SetUp() override {
        BoardTest::SetUp();
        engine::director().setDrawingEnabled(false);
        // Coarse frames: the game's order of events must not hang on the frame rate, and a
        // frame of 0.1 s plays a match in a sixth of the frames.
        engine::director().setFrameInterval(0.1f);
        engine::trace::setSink([this](std::string_view ev, const std::string& line) {
            if (ev == "result") ended_ = true;
            if (ev != "move") return;
            ++moves_;
            const ludo::BoardCore* area = runningBoard();
            if (area == nullptr) return;
            for (int p = 1; p <= board_->seats; ++p) {
                if (!isPlayerEnable[p] && area->matchState().playerWinSequence[p] == 0) continue;
                for (int k = 1; k <= 4; ++k) {
                    const int cell = area->matchState().cookery_current[p][k];
                    const int tag = area->matchState().cookeryTag[p][k];
                    const std::string why = unreachable(*board_, p, cell, tag);
                    if (why.empty()) continue;
                    ++failures_;
                    ADD_FAILURE() << "seat " << p << " token " << k << " at [" << cell << "," << tag
                                  << "]: " << why << " after " << line;
                }
            }
        });
    }

    const ludo::BoardTable* board_ = &ludo::board4;
    bool ended_ = false;
    long moves_ = 0;
    int failures_ = 0;
};

// Each set of seats is a test of its own, so ctest spreads the matches over the cores.
class BoardAutoplaySeats : public BoardAutoplay,
                           public ::testing::WithParamInterface<MatchSetup> {};

TEST_P(BoardAutoplaySeats, EveryMatchEndsWithCompleteDistinctRanks) {
    const MatchSetup& setup = GetParam();
    long moves = 0;
    for (uint64_t seed = 1; seed <= setup.matches; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o = play(setup, seed);
        ASSERT_TRUE(o.ended) << "no result";
        EXPECT_EQ(o.removed, setup.removed) << "removed while the remove button allowed it";
        // Every seat not removed in one row; a seat may have finished before its turn to go.
        std::vector<int> expected;
        for (const int p : setup.seats)
            if (std::find(o.removed.begin(), o.removed.end(), p) == o.removed.end())
                expected.push_back(p);
        ASSERT_EQ(o.seats.size(), expected.size());
        std::vector<int> sorted = o.seats;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected) << "every seat in play in one row";
        for (size_t r = 0; r < o.seats.size(); ++r) {
            const bool last = r + 1 == o.seats.size();
            EXPECT_EQ(o.verdicts[r], last ? "Loser" : "Winner") << "row " << r + 1;
            EXPECT_EQ(o.ranks[r], last ? 0 : static_cast<int>(r) + 1) << "row " << r + 1;
        }
        ASSERT_EQ(failures_, 0);
        moves += o.moves;
    }
    RecordProperty("moves", static_cast<int>(moves));
}

INSTANTIATE_TEST_SUITE_P(Seats, BoardAutoplaySeats,
                         ::testing::Values(MatchSetup{4, {2, 4}}, MatchSetup{4, {1, 3}},
                                           MatchSetup{4, {1, 2, 4}}, MatchSetup{4, {1, 2, 3}},
                                           MatchSetup{4, {1, 2, 3, 4}},
                                           MatchSetup{5, {1, 2, 3, 4, 5}, {}, 20},
                                           MatchSetup{6, {1, 2, 3, 4, 5, 6}, {}, 20},
                                           MatchSetup{5, {1, 2, 3, 4, 5}, {2}, 20},
                                           MatchSetup{6, {1, 2, 3, 4, 5, 6}, {5, 6}, 20},
                                           MatchSetup{6, {1, 2, 3, 4, 5, 6}, {1, 4, 6}, 20}));

}  // namespace
