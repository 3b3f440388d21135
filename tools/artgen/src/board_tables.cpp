/*
 * Parses the four JSON board files into plain tables and checks them while reading. Each file
 * becomes a rapidjson document, a Reader picks typed values out of it, and readLudo or readSnakes
 * fills a table and tests its ranges and counts. A failed check throws, so loadBoardTables returns
 * a complete set or nothing.
 */
#include "board_tables.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

bool LudoTable::isSafe(int n) const {
    return std::find(safeCells.begin(), safeCells.end(), n) != safeCells.end();
}

// Seats are tried in ascending order, so the lowest number wins if two share a start cell.
int LudoTable::seatStartingAt(int n) const {
    for (int s = 1; s <= seats; ++s)
        if (startCell[static_cast<std::size_t>(s)] == n) return s;
    return 0;
}

namespace {

using Value = rapidjson::Value;

// Typed access to a parsed document, keeping the file name so that each failure can begin with it.
// The references it returns point into the document, which must therefore outlive them.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file_ + ": " + what);
    }

    // The type is tested first because rapidjson's FindMember requires an object; a missing name
    // is reported by comparing with MemberEnd before the iterator is read.
    const Value& member(const Value& obj, const char* name) const {
        if (!obj.IsObject()) fail(std::string("expected an object holding \"") + name + "\"");
        const auto it = obj.FindMember(name);
        if (it == obj.MemberEnd()) fail(std::string("missing \"") + name + "\"");
        return it->value;
    }

    // Answers false for a value that is not an object instead of failing, which suits optional
    // members.
    bool has(const Value& obj, const char* name) const {
        return obj.IsObject() && obj.HasMember(name);
    }

    double number(const Value& v, const std::string& where) const {
        if (!v.IsNumber()) fail(where + " is not a number");
        return v.GetDouble();
    }

    // IsInt accepts only numbers stored as integers that fit an int, so 3.0 is refused as well as
    // 3.5.
    int integer(const Value& v, const std::string& where) const {
        if (!v.IsInt()) fail(where + " is not an integer");
        return v.GetInt();
    }

    Point point(const Value& v, const std::string& where) const {
        if (!v.IsArray() || v.Size() != 2) fail(where + " is not an [x, y] pair");
        return {number(v[0], where), number(v[1], where)};
    }

    // The index in the message counts from zero, so a bad third entry of cellPosition is reported
    // as cellPosition[2], which is cell 3.
    std::vector<Point> points(const Value& v, const std::string& where) const {
        if (!v.IsArray()) fail(where + " is not a list");
        std::vector<Point> out;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
            out.push_back(point(v[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }

    std::vector<int> integers(const Value& v, const std::string& where) const {
        if (!v.IsArray()) fail(where + " is not a list");
        std::vector<int> out;
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) out.push_back(integer(v[i], where));
        return out;
    }

    // JSON keys are strings, so seat 2 of startCell is looked up as "2" inside the startCell
    // object.
    const Value& seat(const Value& obj, const char* name, int s) const {
        const Value& bySeat = member(obj, name);
        return member(bySeat, std::to_string(s).c_str());
    }

  private:
    std::string file_;
};

rapidjson::Document parse(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deep nesting does not use up the call
    // stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.str().c_str());
    if (doc.HasParseError())
        throw std::runtime_error(path.string() + ": " +
                                 rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
                                 std::to_string(doc.GetErrorOffset()));
    return doc;
}

// Reads one Ludo board. Members are taken in a fixed order and the first fault throws, so a
// message names the earliest problem only.
LudoTable readLudo(const std::filesystem::path& path) {
    const rapidjson::Document doc = parse(path);
    const Reader r(path.string());
    LudoTable t;
    t.file = path.filename().string();
    t.track = r.integer(r.member(doc, "track"), "track");
    t.seats = r.integer(r.member(doc, "seats"), "seats");
    // This has to come before the loop below: the per-seat arrays have kMaxSeats + 1 slots, and a
    // larger count would index past their end.
    if (t.seats < 2 || t.seats > kMaxSeats) r.fail("seats must be 2..6");
    t.cells = r.points(r.member(doc, "cellPosition"), "cellPosition");
    // With the two counts equal, cell(n) is valid for each n from 1 to track.
    if (static_cast<int>(t.cells.size()) != t.track)
        r.fail("cellPosition does not hold track cells");
    t.safeCells = r.integers(r.member(doc, "safeCells"), "safeCells");
    for (int s = 1; s <= t.seats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const std::string tag = "[" + std::to_string(s) + "]";
        t.startCell[i] = r.integer(r.seat(doc, "startCell", s), "startCell" + tag);
        t.homeEntryCell[i] = r.integer(r.seat(doc, "homeEntryCell", s), "homeEntryCell" + tag);
        t.homeColumn[i] =
            r.points(r.seat(doc, "homeColumnPosition", s), "homeColumnPosition" + tag);
        t.finishSpot[i] = r.points(r.seat(doc, "finishSpot", s), "finishSpot" + tag);
        t.yardSlot[i] = r.points(r.seat(doc, "yardSlot", s), "yardSlot" + tag);
        if (t.homeColumn[i].size() != 5) r.fail("homeColumnPosition" + tag + " needs 5 steps");
        if (t.finishSpot[i].size() != 4) r.fail("finishSpot" + tag + " needs 4 spots");
        if (t.yardSlot[i].size() != 4) r.fail("yardSlot" + tag + " needs 4 slots");
        // The presence of crownAndPlate selects the layout. With it, crown, plate and rotation
        // come from one object per seat; without it, crown, die, panel and name are separate
        // members. Fields of the layout not chosen keep their zero defaults.
        if (r.has(doc, "crownAndPlate")) {
            const Value& cp = r.seat(doc, "crownAndPlate", s);
            t.crown[i] = r.point(r.member(cp, "crown"), "crownAndPlate" + tag + ".crown");
            t.plate[i] = r.point(r.member(cp, "plate"), "crownAndPlate" + tag + ".plate");
            t.plateRotation[i] = r.number(r.member(cp, "rotation"), "crownAndPlate" + tag);
        } else {
            t.crown[i] = r.point(r.seat(doc, "crownPosition", s), "crownPosition" + tag);
            t.dice[i] = r.point(r.seat(doc, "dicePosition", s), "dicePosition" + tag);
            t.panel[i] = r.point(r.seat(doc, "panelPosition", s), "panelPosition" + tag);
            t.name[i] = r.point(r.seat(doc, "namePosition", s), "namePosition" + tag);
        }
        // Both cells are used as 1-based cell numbers, so on a track of 52 the values 1 and 52
        // pass while 0 and 53 fail.
        for (int c : {t.startCell[i], t.homeEntryCell[i]})
            if (c < 1 || c > t.track) r.fail("a start or entry cell" + tag + " is off the track");
    }
    // In this layout dicePosition is a single [x, y] pair for the whole board, whereas the other
    // branch reads it as an object keyed by seat.
    if (r.has(doc, "crownAndPlate"))
        t.centreDice = r.point(r.member(doc, "dicePosition"), "dicePosition");
    for (int c : t.safeCells)
        if (c < 1 || c > t.track) r.fail("safe cell " + std::to_string(c) + " is off the track");
    return t;
}

// Reads the snakes and ladders board. The lists are collected first and their cell numbers checked
// afterwards, so a malformed member is reported ahead of an impossible jump.
SnakesTable readSnakes(const std::filesystem::path& path) {
    const rapidjson::Document doc = parse(path);
    const Reader r(path.string());
    SnakesTable t;
    t.cells = r.points(r.member(doc, "cellPosition"), "cellPosition");
    if (t.cells.size() != 100) r.fail("cellPosition needs 100 cells");
    const Value& ladders = r.member(doc, "ladders");
    if (!ladders.IsArray()) r.fail("ladders is not a list");
    for (const Value& l : ladders.GetArray())
        t.ladders.push_back({r.integer(r.member(l, "foot"), "ladder foot"),
                             r.integer(r.member(l, "top"), "ladder top"),
                             r.integer(r.member(l, "jumps"), "ladder jumps")});
    const Value& snakes = r.member(doc, "snakes");
    if (!snakes.IsArray()) r.fail("snakes is not a list");
    for (const Value& s : snakes.GetArray()) {
        // Braced initialisers are evaluated left to right, so the members are read in the order
        // number, head, tail, path.
        Snake snake{r.integer(r.member(s, "snake"), "snake"),
                    r.integer(r.member(s, "head"), "head"), r.integer(r.member(s, "tail"), "tail"),
                    r.points(r.member(s, "path"), "path")};
        if (snake.path.size() < 2) r.fail("a snake path needs two points");
        t.snakes.push_back(std::move(snake));
    }
    // Three comparisons bound both ends: with foot at least 1, top at most 100 and foot below top,
    // foot lies in 1..99 and top in 2..100. A ladder from 14 to 14 is refused.
    for (const Ladder& l : t.ladders)
        if (l.foot < 1 || l.top > 100 || l.foot >= l.top)
            r.fail("a ladder must climb within 1..100");
    // The mirror of the ladder rule: the head must be the higher cell, so head 40 and tail 12
    // pass, while head 12 and tail 40 fail.
    for (const Snake& s : t.snakes)
        if (s.tail < 1 || s.head > 100 || s.tail >= s.head)
            r.fail("a snake must fall within 1..100");
    t.homeSpot = r.points(r.member(doc, "homeSpot"), "homeSpot");
    if (t.homeSpot.size() != 4) r.fail("homeSpot needs 4 spots");
    return t;
}

}  // namespace

BoardTables loadBoardTables(const std::filesystem::path& dir) {
    BoardTables t;
    t.four = readLudo(dir / "board4.json");
    t.five = readLudo(dir / "board5.json");
    t.six = readLudo(dir / "board6.json");
    t.snakes = readSnakes(dir / "snakes.json");
    // Each file must hold the seat count its field stands for, because BoardTables::ludo picks a
    // table by that count without looking inside it.
    if (t.four.seats != 4 || t.five.seats != 5 || t.six.seats != 6)
        throw std::runtime_error(dir.string() + ": the boards must seat 4, 5 and 6");
    return t;
}

}  // namespace artgen
