/*
 * Turns match events into named trace records, each a set of fields passed to the engine's trace.
 * Simple events go straight to emit, while those that must first build lists or a whole record ask
 * whether tracing is enabled and return early if not. Values that are already JSON, such as
 * boards, lists and cell pairs, are added raw; free text is quoted before it is put into a list.
 * The functions only read what they are given, so tracing does not change the match.
 */
#include "ludo/match_trace.h"

#include "engine/trace.h"
#include "ludo/place.h"
#include "shell/match_inspector.h"

namespace ludo::trace {

namespace {

// The items must already be JSON values, as nothing is quoted or escaped here. "1" and "3" give
// [1,3], and no items give [].
std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out + "]";
}

std::string cellAndTag(int cell, int tag) {
    return "[" + std::to_string(cell) + "," + std::to_string(tag) + "]";
}

}  // namespace

// Human and computer stay at their default 0, so this form writes neither field.
void deal(std::string_view board, const MatchState& state, SeatFlags isPlayerEnable, int seats) {
    deal(board, isPlayerEnable, seats, state.goOutLimit, state.currentPlayer);
}

void deal(std::string_view board, SeatFlags isPlayerEnable, int seats,
          std::span<const int, kSlots> limits, int first, int human, int computer) {
    if (!engine::trace::enabled()) return;
    std::vector<std::string> inPlay;
    engine::TraceFields seatLimits;
    for (int p = 1; p <= seats; ++p) {
        // A seat out of play is left out of both lists. With colours 1 and 3 playing on limits 4
        // and 6, seats is [1,3] and limits pairs 1 with 4 and 3 with 6.
        if (!isPlayerEnable[p]) continue;
        inPlay.push_back(std::to_string(p));
        seatLimits.add(std::to_string(p), limits[p]);
    }
    engine::TraceFields fields;
    // The board goes in raw because its text is JSON already: 4 is a bare number, while "computer"
    // brings its own quotes.
    fields.addRaw("board", board)
        .addRaw("seats", list(inPlay))
        .addRaw("limits", "{" + seatLimits.body() + "}")
        .add("first", first);
    // The human's colour alone decides whether the pair is written; colours start at 1, so 0 can
    // stand for no such match.
    if (human != 0) fields.add("human", human).add("computer", computer);
    engine::trace::emit("deal", fields);
}

void resume(std::string_view board, const playareaInfo& record) {
    // Checked first because recordJson would otherwise serialise the whole record for nothing.
    if (!engine::trace::enabled()) return;
    engine::trace::emit(
        "resume",
        engine::TraceFields().addRaw("board", board).addRaw("record", recordJson(record)));
}

void roll(int seat, int value) {
    engine::trace::emit("roll", engine::TraceFields().add("seat", seat).add("value", value));
}

// Token numbers start at 1, so slot 0 of the flags is not read. A roll that moves nothing gives an
// empty list.
void candidates(int seat, int value, const MovableTokens& movable) {
    if (!engine::trace::enabled()) return;
    std::vector<std::string> tokens;
    for (int k = 1; k <= kTokensPerSeat; ++k)
        if (movable.token[k]) tokens.push_back(std::to_string(k));
    engine::trace::emit(
        "candidates",
        engine::TraceFields().add("seat", seat).add("value", value).addRaw("tokens", list(tokens)));
}

// The earlier tag has to be passed in: moveToken has already overwritten it in the state, and
// TokenMove keeps only the new one.
void move(const TokenMove& move, int fromTag) {
    if (!engine::trace::enabled()) return;
    std::vector<std::string> cells;
    // A track cell is described by digits alone and can stand as a JSON number; "h3" or "finish"
    // needs quotes. A move from the track into the column can therefore list 12,13,"h1".
    for (const Place& p : move.places())
        cells.push_back(p.kind == PlaceKind::Track ? describe(p) : engine::jsonQuote(describe(p)));
    // The qualifier is needed because the parameter named move hides the function of that name.
    trace::move(move.seat, move.token, {move.fromCell, fromTag}, {move.cell, move.tag}, cells);
}

// Both pairs are ordered cell first, then tag, so a token going from column step 5 to the finish
// reads [-1,5] to [-1,6].
void move(int seat, int token, std::array<int, 2> from, std::array<int, 2> to,
          const std::vector<std::string>& cells) {
    if (!engine::trace::enabled()) return;
    engine::trace::emit("move", engine::TraceFields()
                                    .add("seat", seat)
                                    .add("token", token)
                                    .addRaw("from", cellAndTag(from[0], from[1]))
                                    .addRaw("to", cellAndTag(to[0], to[1]))
                                    .addRaw("cells", list(cells)));
}

void capture(const Capture& caught, int by) {
    engine::trace::emit("capture", engine::TraceFields()
                                       .add("seat", caught.seat)
                                       .add("token", caught.token)
                                       .add("cell", caught.cell)
                                       .add("by", by));
}

void finish(int seat, int rank) {
    engine::trace::emit("finish", engine::TraceFields().add("seat", seat).add("rank", rank));
}

void ladder(int seat, int from, int to) {
    engine::trace::emit("ladder",
                        engine::TraceFields().add("seat", seat).add("from", from).add("to", to));
}

void snake(int seat, int from, int to) {
    engine::trace::emit("snake",
                        engine::TraceFields().add("seat", seat).add("from", from).add("to", to));
}

void remove(int seat) {
    engine::trace::emit("remove", engine::TraceFields().add("seat", seat));
}

void turn(int seat) {
    engine::trace::emit("turn", engine::TraceFields().add("seat", seat));
}

void result(const std::vector<ResultLine>& rows) {
    if (!engine::trace::enabled()) return;
    std::vector<std::string> lines;
    // Each row is a list of fixed order: seat as a number, then name and verdict. Both texts are
    // quoted, since a quote mark in a name would otherwise break the JSON.
    for (const ResultLine& r : rows)
        lines.push_back("[" + std::to_string(r.seat) + "," + engine::jsonQuote(r.name) + "," +
                        engine::jsonQuote(r.verdict) + "]");
    engine::trace::emit("result", engine::TraceFields().addRaw("rows", list(lines)));
}

void save(int index, int count) {
    engine::trace::emit("save", engine::TraceFields().add("index", index).add("count", count));
}

// The keys are written out by hand, so a field added to playareaInfo shows up in traces only once
// it is added here too.
std::string recordJson(const playareaInfo& r) {
    shell::MatchFields f;
    f.add("TotalNoPlayer_Original", r.TotalNoPlayer_Original)
        .add("TotalNoPlayer", r.TotalNoPlayer)
        .add("name", r.name)
        .add("currentPlayer", r.currentPlayer)
        .add("currentDiceCount", r.currentDiceCount)
        .add("isPlayerEnable", r.isPlayerEnable)
        .add("cookeryTag", r.cookeryTag)
        .add("cookery_current", r.cookery_current)
        .add("cookery_scale", r.cookery_scale)
        .add("cookery_zorder", r.cookery_zorder)
        .add("cookery_position", r.cookery_position)
        .add("CountGoOutSide", r.CountGoOutSide)
        .add("isOneTimeGoOut", r.isOneTimeGoOut)
        .add("completedGamePlayer", r.completedGamePlayer)
        .add("playerWinSequence", r.playerWinSequence)
        .add("saveGameTime", r.saveGameTime);
    return "{" + f.body() + "}";
}

}  // namespace ludo::trace
