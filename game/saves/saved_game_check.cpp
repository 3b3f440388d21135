#include "saves/saved_game_check.h"

#include <cstdarg>
#include <cstdio>

#include "tables/board4_table.h"
#include "tables/board5_table.h"
#include "tables/board6_table.h"

namespace saves {

namespace {

constexpr int kTokens = 4;
constexpr int kRemovedTag = -5;
constexpr int kFinishedTag = 6;
constexpr int kHomeOrFinishedCell = -1;

const ludo::BoardTable* boardOf(int TotalNoPlayer_Original) {
    if (TotalNoPlayer_Original >= 2 && TotalNoPlayer_Original <= 4) return &tables::board4;
    if (TotalNoPlayer_Original == 5) return &tables::board5;
    if (TotalNoPlayer_Original == 6) return &tables::board6;
    return nullptr;
}

std::string reason(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string reason(const char* format, ...) {
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool cellFitsTag(int tag, int cell) {
    if (tag == 0) return cell >= 0;  // yard or track
    if (tag == kRemovedTag) return cell == 0;
    return cell == kHomeOrFinishedCell;  // home column or finished
}

std::optional<std::string> checkTokens(const playareaInfo& r, int seats, int track) {
    for (int p = 1; p <= seats; ++p) {
        for (int k = 1; k <= kTokens; ++k) {
            const int tag = r.cookeryTag[p][k];
            const int cell = r.cookery_current[p][k];
            if (tag != kRemovedTag && (tag < 0 || tag > kFinishedTag))
                return reason("cookeryTag_%d_%d %d is not a token state", p, k, tag);
            if (cell < kHomeOrFinishedCell || cell > track)
                return reason("cookery_current_%d_%d %d is not a cell of the %d-cell track", p, k,
                              cell, track);
            if (!cellFitsTag(tag, cell))
                return reason("cookery_current_%d_%d %d does not fit cookeryTag %d", p, k, cell,
                              tag);
        }
    }
    return std::nullopt;
}

int tokensWithTag(const playareaInfo& r, int p, int tag) {
    int n = 0;
    for (int k = 1; k <= kTokens; ++k) n += r.cookeryTag[p][k] == tag ? 1 : 0;
    return n;
}

}  // namespace

int seatsOfRecordBoard(int TotalNoPlayer_Original) {
    if (TotalNoPlayer_Original <= 4) return 4;
    return TotalNoPlayer_Original < 6 ? TotalNoPlayer_Original : 6;
}

// A record is resumable when, with S the seats and N the track length of its board:
// - TotalNoPlayer_Original is 2..6 (it picks the board: up to 4 the 52-cell board, 5 the 65-cell,
//   6 the 78-cell one);
// - every token of seats 1..S has a tag of -5 (seat removed), 0 (yard or track), 1..5 (home
//   column step) or 6 (finished) and a cell of -1..N that fits its tag: 0..N with tag 0, -1 with
//   tags 1..6, 0 with tag -5;
// - the ranks of seats 1..S are 1..completedGamePlayer, each given once; a ranked seat is no
//   longer enabled and all four of its tokens have finished;
// - an enabled seat has no rank, no removed token and at least one token still to bring home;
// - the enabled seats number TotalNoPlayer - completedGamePlayer, at least two (the board hands
//   the die round the enabled seats and ends the match when one is left), and TotalNoPlayer does
//   not exceed TotalNoPlayer_Original;
// - currentPlayer is an enabled seat and currentDiceCount a face 1..6.
// Seats that are neither enabled nor ranked (removed, or never in play) are hidden and reset by
// the board on resume, so only their token ranges are checked. Names, scales, draw orders,
// positions and the six-less roll limits are used as values, never as indices, and are not
// checked. Every record a board writes during a match passes; a match saved after its result
// was shown (one seat left) does not, since it cannot be played on.
std::optional<std::string> whyUnplayable(const playareaInfo& r) {
    const ludo::BoardTable* board = boardOf(r.TotalNoPlayer_Original);
    if (board == nullptr)
        return reason("TotalNoPlayer_Original %d is not a player count of a board (2..6)",
                      r.TotalNoPlayer_Original);
    const int seats = board->seats;
    if (auto bad = checkTokens(r, seats, board->trackLength)) return bad;

    const int completed = r.completedGamePlayer;
    if (completed < 0 || completed > seats)
        return reason("completedGamePlayer %d is not a number of finished seats", completed);

    SeatArray<bool> rankGiven{};
    int ranked = 0;
    int enabled = 0;
    for (int p = 1; p <= seats; ++p) {
        const int rank = r.playerWinSequence[p];
        if (rank < 0 || rank > completed)
            return reason("playerWinSequence_%d %d is not a rank of %d finished seats", p, rank,
                          completed);
        if (rank > 0) {
            if (rankGiven[rank]) return reason("playerWinSequence_%d %d is given twice", p, rank);
            rankGiven[rank] = true;
            ++ranked;
            if (r.isPlayerEnable[p])
                return reason("isPlayerEnable_%d is set for a seat with rank %d", p, rank);
            if (tokensWithTag(r, p, kFinishedTag) != kTokens)
                return reason("seat %d has rank %d but not all its tokens finished", p, rank);
        }
        if (r.isPlayerEnable[p]) {
            ++enabled;
            if (tokensWithTag(r, p, kRemovedTag) != 0)
                return reason("isPlayerEnable_%d is set for a removed seat", p);
            if (tokensWithTag(r, p, kFinishedTag) == kTokens)
                return reason("isPlayerEnable_%d is set but all its tokens finished", p);
        }
    }
    if (ranked != completed)
        return reason("completedGamePlayer %d but %d seats have a rank", completed, ranked);
    if (r.TotalNoPlayer > r.TotalNoPlayer_Original)
        return reason("TotalNoPlayer %d exceeds TotalNoPlayer_Original %d", r.TotalNoPlayer,
                      r.TotalNoPlayer_Original);
    if (enabled != r.TotalNoPlayer - completed)
        return reason("%d seats enabled, but TotalNoPlayer %d with %d finished", enabled,
                      r.TotalNoPlayer, completed);
    if (enabled < 2) return reason("only %d seat(s) still playing", enabled);

    const int cp = r.currentPlayer;
    if (cp < 1 || cp > seats || !r.isPlayerEnable[cp])
        return reason("currentPlayer %d is not a seat in play", cp);
    if (r.currentDiceCount < 1 || r.currentDiceCount > 6)
        return reason("currentDiceCount %d is not a die face", r.currentDiceCount);
    return std::nullopt;
}

}  // namespace saves
