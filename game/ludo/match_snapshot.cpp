/*
 * Copies a match into a flat record and rebuilds match state, setup values and token views from
 * one. Saving copies the fields unchecked; restoring does the checking, token by token: first the
 * cell and tag, then a view worked out from them, then the recorded view on top if it can be
 * drawn. Both directions walk seats 1 to board.seats and tokens from 1, so the other slots keep
 * their defaults. Nothing outside the returned values is touched.
 */
#include "ludo/match_snapshot.h"

#include <cmath>

#include "ludo/place.h"

namespace ludo {

namespace {

// Generous bounds of a drawable token: anything past them comes from a damaged record.
constexpr float kMaxScale = 4;
constexpr float kMaxReach = 4096;

// Zero and negative scales are refused as well as NaN and infinity, since such a token would be
// invisible or mirrored. The bounds themselves are allowed: a scale of 4 or a coordinate of -4096
// still passes.
bool drawable(engine::Vec2 position, float scale) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(scale) &&
           scale > 0 && scale <= kMaxScale && std::abs(position.x) <= kMaxReach &&
           std::abs(position.y) <= kMaxReach;
}

}  // namespace

playareaInfo takeSnapshot(const MatchState& state, const TokenViews& views,
                          const SnapshotScene& scene, const BoardTable& board) {
    playareaInfo r;
    r.saveGameTime = scene.saveGameTime;
    r.TotalNoPlayer_Original = scene.TotalNoPlayer_Original;
    r.TotalNoPlayer = scene.TotalNoPlayer;
    r.currentPlayer = state.currentPlayer;
    r.currentDiceCount = state.currentDiceCount;
    r.completedGamePlayer = state.completedGamePlayer;
    for (int p = 1; p <= board.seats; ++p) {
        r.isPlayerEnable[p] = scene.isPlayerEnable[p];
        r.name[p] = scene.names[p];
        // The record's name for goOutLimit is CountGoOutSide; restoreSnapshot maps it back the
        // same way.
        r.CountGoOutSide[p] = state.goOutLimit[p];
        r.isOneTimeGoOut[p] = state.isOneTimeGoOut[p];
        r.playerWinSequence[p] = state.playerWinSequence[p];
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            r.cookeryTag[p][k] = state.cookeryTag[p][k];
            r.cookery_current[p][k] = state.cookery_current[p][k];
            r.cookery_scale[p][k] = views[p][k].scale;
            r.cookery_zorder[p][k] = views[p][k].zOrder;
            r.cookery_position[p][k] = views[p][k].position;
        }
    }
    return r;
}

RestoredMatch restoreSnapshot(const playareaInfo& record, const BoardTable& board,
                              float scaleCookery) {
    RestoredMatch m;
    MatchState& s = m.state;
    s.currentPlayer = record.currentPlayer;
    s.currentDiceCount = record.currentDiceCount;
    s.completedGamePlayer = record.completedGamePlayer;
    m.scene.TotalNoPlayer_Original = record.TotalNoPlayer_Original;
    m.scene.TotalNoPlayer = record.TotalNoPlayer;
    m.scene.saveGameTime = record.saveGameTime;

    for (int p = 1; p <= board.seats; ++p) {
        m.scene.isPlayerEnable[p] = record.isPlayerEnable[p];
        m.scene.names[p] = record.name[p];
        s.playerWinSequence[p] = record.playerWinSequence[p];
        s.goOutLimit[p] = record.CountGoOutSide[p];
        s.isOneTimeGoOut[p] = record.isOneTimeGoOut[p];
        m.seatShown[p] = record.isPlayerEnable[p] || record.playerWinSequence[p] != 0;

        int finished = 0;
        for (int k = 1; k <= kTokensPerSeat; ++k) {
            TokenView& view = m.views[p][k];
            // A hidden seat's recorded cells, tags and views are ignored. Its tokens get a removed
            // tag in the yard, a pair isValidTokenState accepts, and the continue keeps them out
            // of viewsReplaced.
            if (!m.seatShown[p]) {
                s.cookeryTag[p][k] = kRemovedTag;
                s.cookery_current[p][k] = kInYard;
                const Spot yard = spotOf(board, p, {PlaceKind::Yard, k});
                view = {yard.position, scaleCookery, yard.zOrder, false};
                continue;
            }
            // The reader checks records; a token it could not place still lands in its yard.
            const bool valid =
                isValidTokenState(board, record.cookery_current[p][k], record.cookeryTag[p][k]);
            // Cell and tag are replaced together, because half of a bad pair could still name a
            // wrong place. Cell 7 with tag 3, for example, becomes cell 0 with tag 0.
            const int tag = valid ? record.cookeryTag[p][k] : 0;
            const int cell = valid ? record.cookery_current[p][k] : kInYard;
            s.cookeryTag[p][k] = tag;
            s.cookery_current[p][k] = cell;
            float scale = scaleCookery;
            int spot = 0;
            if (cell == kOffTrack && tag == kFinishedTag) {
                // Spots follow token order because the record does not say who finished first: if
                // tokens 2 and 4 are finished, they take spots 1 and 2.
                spot = ++finished;
                scale = 0.5f * scaleCookery;
            }
            // The view from the state is complete by itself, so a token whose recorded view is
            // refused below is still drawn in the right place.
            const Spot placed = spotOf(board, p, restingPlace(cell, tag, k, spot));
            view = {placed.position, scale, placed.zOrder, true};

            const engine::Vec2 position = record.cookery_position[p][k];
            const float recordedScale = record.cookery_scale[p][k];
            if (drawable(position, recordedScale)) {
                view.position = position;
                view.scale = recordedScale;
                view.zOrder = record.cookery_zorder[p][k];
            } else {
                ++m.viewsReplaced;
            }
        }
        // The next token to finish takes spot finishedCount + 1 in moveToken, so this count has to
        // match the spots handed out above.
        s.finishedCount[p] = finished;
    }
    return m;
}

}  // namespace ludo
