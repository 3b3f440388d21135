#include "ludo/capture.h"

#include "ludo/track.h"

namespace ludo {

std::vector<int> walkBackPath(const BoardTable& board, int seat, int cell) {
    std::vector<int> path;
    if (cell < 1 || cell > board.trackLength) return path;
    // Start cells are safe, so a token is never caught on its own; if one were, it walks the
    // whole track round, which still ends.
    int h = cell;
    do {
        h = previousCell(board, h);
        path.push_back(h);
    } while (h != board.startCell[seat] && int(path.size()) < board.trackLength);
    return path;
}

std::vector<Capture> captureAt(MatchState& state, const BoardTable& board, int seat, int token) {
    std::vector<Capture> caught;
    const int cell = state.cookery_current[seat][token];
    if (cell < 1 || isSafeCell(board, cell)) return caught;
    for (int s = 1; s <= board.seats; ++s) {
        if (s == seat) continue;
        for (int t = 1; t <= kTokensPerSeat; ++t) {
            if (state.cookery_current[s][t] != cell) continue;
            caught.push_back({s, t, cell, walkBackPath(board, s, cell)});
            state.cookery_current[s][t] = kInYard;
            state.cookeryTag[s][t] = 0;
        }
    }
    return caught;
}

}  // namespace ludo
