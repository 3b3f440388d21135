/*
 * Collects the tokens standing on one track cell, then gives each a place, scale and draw order
 * chosen by how many there are.
 */
#include "ludo/share_layout.h"

namespace ludo {

std::vector<TokenLayout> layoutSharedCell(const MatchState& state, const BoardTable& board,
                                          int cell, float scaleCookery) {
    std::vector<TokenLayout> tokens;
    // Also keeps the cell tables below from being indexed outside the track.
    if (cell < 1 || cell > board.trackLength) return tokens;
    for (int p = 1; p <= board.seats; ++p)
        for (int k = 1; k <= kTokensPerSeat; ++k)
            if (state.cookery_current[p][k] == cell) tokens.push_back({p, k});

    const int count = int(tokens.size());
    const bool inRow = count <= kMaxShareRow;
    // The count itself picks the row, so three tokens use row 3; above kMaxShareRow, row 0 merely
    // keeps the reference valid and its values go unused.
    const ShareRow& row = board.shareLayout[inRow ? count : 0];
    const engine::Vec2 centre = board.cellPosition[cell];
    for (int n = 1; n <= count; ++n) {
        TokenLayout& t = tokens[n - 1];
        t.position = inRow ? centre + row.offset[n] : centre;
        t.scale = scaleCookery - (inRow ? row.reduction : 0);
        t.zOrder = board.cellZOrder[cell];
    }
    return tokens;
}

}  // namespace ludo
