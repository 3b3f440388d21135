// Hundreds of seeded matches of two, three and four seats on the four-player board, played by
// touch as the autoplay bot plays (die when it can be rolled, else a pulsing token drawn from
// its own generator). Nothing is drawn. Every match must end with a complete ranking, and after
// every move every token must stand where its seat's path can take it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/trace.h"
#include "ludo/boards.h"
#include "ludo/place.h"
#include "ludo_scene_support.h"

namespace {

using ludo_scene_test::BoardTest;

const ludo::BoardTable& b = ludo::board4;

// The reason a token's state is one its seat cannot reach, or empty.
std::string unreachable(int seat, int cell, int tag) {
    if (!ludo::isValidTokenState(b, cell, tag)) return "not a state of this board";
    if (tag == ludo::kRemovedTag) return "a removed token in a match without removals";
    // The track cells after the seat's entry cell and before its start cell are never its own.
    for (int c = ludo::board4.homeEntryCell[seat] % b.trackLength + 1; c != b.startCell[seat];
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
        long moves = 0;
        bool ended = false;
    };

    // One match on `seats`, dice from `seed`, token choices from the driver's own generator.
    Outcome play(const std::vector<int>& seats, uint64_t seed) {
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
        engine::director().runWithScene(PlayArea::createScene());
        step();
        const double limit = now() + 4 * 3600;  // of game time
        while (!ended_ && now() < limit && failures_ == 0) {
            PlayArea* area = board();
            if (area == nullptr || !inputOn() || !area->openPopup().empty()) {
                step();
                continue;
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
        if (PlayArea* area = board()) {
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
            const PlayArea* area = board();
            if (area == nullptr) return;
            for (int p = 1; p <= 4; ++p) {
                if (!isPlayerEnable[p] && area->matchState().playerWinSequence[p] == 0) continue;
                for (int k = 1; k <= 4; ++k) {
                    const int cell = area->matchState().cookery_current[p][k];
                    const int tag = area->matchState().cookeryTag[p][k];
                    const std::string why = unreachable(p, cell, tag);
                    if (why.empty()) continue;
                    ++failures_;
                    ADD_FAILURE() << "seat " << p << " token " << k << " at [" << cell << "," << tag
                                  << "]: " << why << " after " << line;
                }
            }
        });
    }

    bool ended_ = false;
    long moves_ = 0;
    int failures_ = 0;
};

// Each set of seats is a test of its own, so ctest spreads the matches over the cores.
class BoardAutoplaySeats : public BoardAutoplay,
                           public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(BoardAutoplaySeats, EveryMatchEndsWithCompleteDistinctRanks) {
    const std::vector<int>& seats = GetParam();
    constexpr uint64_t kMatches = 60;
    long moves = 0;
    for (uint64_t seed = 1; seed <= kMatches; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome o = play(seats, seed);
        ASSERT_TRUE(o.ended) << "no result";
        ASSERT_EQ(o.seats.size(), seats.size());
        std::vector<int> sorted = o.seats;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, seats) << "every seat in one row";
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
                         ::testing::Values(std::vector<int>{2, 4}, std::vector<int>{1, 3},
                                           std::vector<int>{1, 2, 4}, std::vector<int>{1, 2, 3},
                                           std::vector<int>{1, 2, 3, 4}));

}  // namespace
