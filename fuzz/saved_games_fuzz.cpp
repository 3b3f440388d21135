// The saved-match document as the store might hold it after a crash, a bad disk or a hand edit:
// read it, then resume every record the reader kept on the table of its board, and write the
// list back.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ludo/boards.h"
#include "ludo/match_snapshot.h"
#include "ludo/place.h"
#include "saves/saved_game_check.h"
#include "saves/saved_games.h"

namespace {

// On standard output: scripts/fuzz closes standard error, where the game logs.
[[noreturn]] void fail(const char* what) {
    std::printf("saved_games fuzz: %s\n", what);
    std::fflush(stdout);
    std::abort();
}

const ludo::BoardTable& boardOf(const playareaInfo& r) {
    if (r.TotalNoPlayer_Original <= 4) return ludo::board4;
    return r.TotalNoPlayer_Original == 5 ? ludo::board5 : ludo::board6;
}

void resume(const playareaInfo& r) {
    const ludo::BoardTable& board = boardOf(r);
    const ludo::RestoredMatch m = ludo::restoreSnapshot(r, board, 1.0f);
    if (m.state.currentPlayer != r.currentPlayer || !m.scene.isPlayerEnable[m.state.currentPlayer])
        fail("the die is not on a seat in play");
    for (int p = 1; p <= board.seats; ++p) {
        if (m.state.finishedCount[p] < 0 || m.state.finishedCount[p] > ludo::kTokensPerSeat)
            fail("finished count out of range");
        for (int k = 1; k <= ludo::kTokensPerSeat; ++k) {
            const int cell = m.state.cookery_current[p][k];
            const int tag = m.state.cookeryTag[p][k];
            if (!ludo::isValidTokenState(board, cell, tag)) fail("a token the board cannot place");
            // A record the reader kept is resumed as it stands, not repaired.
            if (m.seatShown[p] && (cell != r.cookery_current[p][k] || tag != r.cookeryTag[p][k]))
                fail("an accepted token was moved on resume");
            const ludo::TokenView& v = m.views[p][k];
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) ||
                !std::isfinite(v.scale) || v.scale <= 0)
                fail("a token that cannot be drawn");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<playareaInfo> before(1);
    std::vector<playareaInfo> records = before;
    std::size_t leftOut = 0;
    if (!saves::readSavedGames(text, records, &leftOut)) {
        if (records != before) fail("an unreadable document changed the list");
        return 0;
    }
    for (const playareaInfo& r : records) {
        if (saves::whyUnplayable(r)) fail("the reader kept an unplayable record");
        resume(r);
    }
    // Written and read again, the list is the same, and writing it again gives the same text.
    const std::string written = saves::writeSavedGames(records);
    std::vector<playareaInfo> again;
    if (!saves::readSavedGames(written, again, &leftOut) || leftOut != 0 ||
        again.size() != records.size())
        fail("the written list does not read back whole");
    if (saves::writeSavedGames(again) != written) fail("writing the list back changed its text");
    return 0;
}
