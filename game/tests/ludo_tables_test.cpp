// The generated tables against the JSON they come from, read here with another parser, and the
// few numbers the boards add to them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ludo/boards.h"
#include "ludo/track.h"
#include "tables/board4_table.h"
#include "tables/board5_table.h"
#include "tables/board6_table.h"
#include "tables/snakes_table.h"

namespace {

using engine::Vec2;
using rapidjson::Value;

// A file that cannot be opened leaves the text empty, which RapidJSON reports as a parse error, so
// a wrong name shows up here too. The checks are EXPECTs because ASSERT needs a function returning
// void; callers therefore have to stop by themselves when the result is not an object.
rapidjson::Document readBoard(const std::string& name) {
    std::ifstream in(std::string(LL_SOURCE_DIR) + "/data/boards/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    EXPECT_FALSE(doc.HasParseError()) << name;
    EXPECT_TRUE(doc.IsObject()) << name;
    return doc;
}

// Narrowing to float here lets the results be compared with the table's values for exact equality.
// GetDouble also accepts numbers written without a fraction in the JSON.
Vec2 point(const Value& v) {
    return {static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble())};
}

// Per-seat values are members named by the seat number, so seat 1 is found under "1". The member
// must exist, and the returned reference lives only as long as the document it points into.
const Value& seat(const Value& v, int p) {
    return v[std::to_string(p).c_str()];
}

// JSON arrays count from 0 and the tables from 1, so json[0] is compared with table[1]. The loop
// runs as far as the JSON does. A failed ASSERT leaves only this helper, and the caller carries on
// with its next check.
template <class Points>
void expectPoints(const Value& json, const Points& table, const std::string& what) {
    ASSERT_TRUE(json.IsArray()) << what;
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i)
        EXPECT_EQ(table[i + 1], point(json[i])) << what << " " << i + 1;
}

template <class Numbers>
void expectNumbers(const Value& json, const Numbers& table, const std::string& what) {
    ASSERT_TRUE(json.IsArray()) << what;
    for (rapidjson::SizeType i = 0; i < json.Size(); ++i)
        EXPECT_EQ(table[i + 1], json[i].GetInt()) << what << " " << i + 1;
}

void expectBoardMatches(const std::string& name, const ludo::BoardTable& t) {
    SCOPED_TRACE(name);
    const rapidjson::Document doc = readBoard(name);
    // Repeats the check of readBoard as an ASSERT, since looking up members in anything but an
    // object would trip RapidJSON's own assertion and end the whole program.
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(t.trackLength, doc["track"].GetInt());
    EXPECT_EQ(t.seats, doc["seats"].GetInt());
    // Has to come before expectPoints, which would otherwise index the table as far as a longer
    // JSON list reaches.
    ASSERT_EQ(int(doc["cellPosition"].Size()), t.trackLength);
    expectPoints(doc["cellPosition"], t.cellPosition, "cellPosition");
    expectNumbers(doc["cellZOrder"], t.cellZOrder, "cellZOrder");

    // Unlike the cells, this list counts from 0 on both sides, so there is no shift by one.
    const Value& safe = doc["safeCells"];
    ASSERT_EQ(t.safeCellCount, int(safe.Size()));
    for (rapidjson::SizeType i = 0; i < safe.Size(); ++i)
        EXPECT_EQ(t.safeCells[i], safe[i].GetInt());

    // Boards describe this in one of two ways: a combined entry per seat with crown, plate and
    // rotation, or separate crown and name positions. The JSON decides which set of table fields
    // is compared.
    const bool plates = doc.HasMember("crownAndPlate");
    EXPECT_EQ(t.hasPanels, doc.HasMember("panelAnchorFlip"));
    for (int p = 1; p <= t.seats; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(t.startCell[p], seat(doc["startCell"], p).GetInt());
        EXPECT_EQ(t.homeEntryCell[p], seat(doc["homeEntryCell"], p).GetInt());
        expectPoints(seat(doc["homeColumnPosition"], p), t.homeColumnPosition[p], "column");
        expectNumbers(seat(doc["homeColumnZOrder"], p), t.homeColumnZOrder[p], "column z");
        expectPoints(seat(doc["finishSpot"], p), t.finishSpot[p], "finish");
        expectNumbers(seat(doc["finishZOrder"], p), t.finishZOrder[p], "finish z");
        expectPoints(seat(doc["yardSlot"], p), t.yardSlot[p], "yard");
        // Either one point shared by all seats, which is an array, or an object with a point for
        // each seat.
        const Value& dice = doc["dicePosition"];
        EXPECT_EQ(t.dicePosition[p], point(dice.IsArray() ? dice : seat(dice, p)));
        if (plates) {
            const Value& cp = seat(doc["crownAndPlate"], p);
            EXPECT_EQ(t.crownPosition[p], point(cp["crown"]));
            EXPECT_EQ(t.platePosition[p], point(cp["plate"]));
            EXPECT_EQ(t.plateRotation[p], cp["rotation"].GetDouble());
        } else {
            EXPECT_EQ(t.crownPosition[p], point(seat(doc["crownPosition"], p)));
            EXPECT_EQ(t.namePosition[p], point(seat(doc["namePosition"], p)));
        }
        if (t.hasPanels) {
            EXPECT_EQ(t.panel[p].position, point(seat(doc["panelPosition"], p)));
            const std::string words = seat(doc["panelAnchorFlip"], p).GetString();
            // The JSON states anchor and flips in words, so the same words are built from the
            // table. An anchor of 0 and 1 with only flipX set gives "(0, 1), flipped
            // horizontally".
            std::ostringstream expected;
            expected << "(" << t.panel[p].anchor.x << ", " << t.panel[p].anchor.y << "), "
                     << (t.panel[p].flipX
                             ? (t.panel[p].flipY ? "flipped both ways" : "flipped horizontally")
                             : (t.panel[p].flipY ? "flipped vertically" : "none"));
            EXPECT_EQ(words, expected.str());
        }
    }
    // Slots beyond the board's seats must stay zero; on a four-seat board that is slot 5 up to
    // kSlots - 1.
    for (int p = t.seats + 1; p < ludo::kSlots; ++p) EXPECT_EQ(t.startCell[p], 0);

    if (doc.HasMember("shareLayout")) {
        const Value& rows = doc["shareLayout"];
        // Row n holds one reduction and exactly n offsets, so the size check guards the comparison
        // that follows.
        for (int n = 1; n <= ludo::kMaxShareRow; ++n) {
            SCOPED_TRACE(n);
            const Value& row = rows[std::to_string(n).c_str()];
            EXPECT_EQ(t.shareLayout[n].reduction, static_cast<float>(row["r"].GetDouble()));
            ASSERT_EQ(int(row["offsets"].Size()), n);
            expectPoints(row["offsets"], t.shareLayout[n].offset, "offsets");
        }
    }
}

TEST(LudoTables, GeneratedTablesEqualTheirJson) {
    expectBoardMatches("board4", tables::board4);
    expectBoardMatches("board5", tables::board5);
    expectBoardMatches("board6", tables::board6);
}

TEST(LudoTables, SnakesTableEqualsItsJson) {
    const rapidjson::Document doc = readBoard("snakes");
    ASSERT_TRUE(doc.IsObject());
    const tables::SnakesTable& t = tables::snakes;
    ASSERT_EQ(int(doc["cellPosition"].Size()), tables::kSnakesCells);
    expectPoints(doc["cellPosition"], t.cellPosition, "cellPosition");
    expectNumbers(doc["cellZOrder"], t.cellZOrder, "cellZOrder");
    expectPoints(doc["homeSpot"], t.homeSpot, "homeSpot");
    const Value& ladders = doc["ladders"];
    ASSERT_EQ(int(ladders.Size()), tables::kLadderCount);
    // Ladders, and the snakes below, are compared by position in the list from index 0, so their
    // order in the JSON matters as well as their content.
    for (rapidjson::SizeType i = 0; i < ladders.Size(); ++i) {
        EXPECT_EQ(t.ladders[i].foot, ladders[i]["foot"].GetInt());
        EXPECT_EQ(t.ladders[i].top, ladders[i]["top"].GetInt());
        EXPECT_EQ(t.ladders[i].jumps, ladders[i]["jumps"].GetInt());
    }
    const Value& snakes = doc["snakes"];
    ASSERT_EQ(int(snakes.Size()), tables::kSnakeCount);
    for (rapidjson::SizeType i = 0; i < snakes.Size(); ++i) {
        SCOPED_TRACE(i);
        const tables::Snake& s = t.snakes[i];
        EXPECT_EQ(s.snake, snakes[i]["snake"].GetInt());
        EXPECT_EQ(s.head, snakes[i]["head"].GetInt());
        EXPECT_EQ(s.tail, snakes[i]["tail"].GetInt());
        const Value& path = snakes[i]["path"];
        // Guards the loop below: snakePath is only read as far as both sides agree on its length.
        ASSERT_EQ(s.pathLength, int(path.Size()));
        for (rapidjson::SizeType j = 0; j < path.Size(); ++j)
            EXPECT_EQ(s.snakePath[j], point(path[j]));
    }
}

TEST(LudoTables, WhatTheBoardsAddToTheirJson) {
    EXPECT_EQ(ludo::board4.goOutLimitMin, 5);
    EXPECT_EQ(ludo::board4.goOutLimitMax, 10);
    for (const ludo::BoardTable* b : {&ludo::board5, &ludo::board6}) {
        EXPECT_EQ(b->goOutLimitMin, 2);
        EXPECT_EQ(b->goOutLimitMax, 6);
    }
    EXPECT_EQ(ludo::board4.nameRotation[1], 0);
    EXPECT_EQ(ludo::board4.nameRotation[2], 180);
    EXPECT_EQ(ludo::board4.nameRotation[3], 180);
    EXPECT_EQ(ludo::board4.nameRotation[4], 0);

    // The larger boards take the four-player offsets; only the six-player reductions differ.
    const float sixPlayer[] = {0,     0,     0.3f,  0.44f, 0.44f, 0.44f, 0.44f, 0.46f, 0.46f,
                               0.46f, 0.48f, 0.48f, 0.48f, 0.54f, 0.54f, 0.54f, 0.58f};
    // The list above has 17 entries, so n may go up to 16. Entry 0 is a filler that keeps the
    // index equal to n: a row of two reads sixPlayer[2], which is 0.3f.
    for (int n = 1; n <= ludo::kMaxShareRow; ++n) {
        EXPECT_EQ(ludo::board5.shareLayout[n], ludo::board4.shareLayout[n]);
        EXPECT_EQ(ludo::board6.shareLayout[n].offset, ludo::board4.shareLayout[n].offset);
        EXPECT_EQ(ludo::board6.shareLayout[n].reduction, sixPlayer[n]);
    }
}

// Corners lie 13 cells apart, giving start cells 1, 14, 27 and so on. The entry cell is two cells
// before the start, counted round the track: seat 2 gets 14 - 2 = 12, while seat 1 would get -1
// and wraps to 51 on a 52-cell track.
TEST(LudoTables, StartAndEntryCellsFollowOneRule) {
    for (const ludo::BoardTable* b : {&ludo::board4, &ludo::board5, &ludo::board6}) {
        for (int p = 1; p <= b->seats; ++p) {
            const int start = 13 * (p - 1) + 1;
            EXPECT_EQ(b->startCell[p], start);
            EXPECT_EQ(b->homeEntryCell[p], start > 2 ? start - 2 : start - 2 + b->trackLength);
        }
    }
}

TEST(LudoTables, ComputerMatchSeatsItsColoursInFixedCorners) {
    // The human on colour 2 plays from colour 1's corner, the computer on 4 from colour 3's.
    ludo::BoardTable t = ludo::board4;
    // The target table and seat come first, then the source table and seat. Work is done on a
    // copy, so the shared board4 keeps its own corners for other tests.
    ludo::copyCorner(t, 2, ludo::board4, 1);
    ludo::copyCorner(t, 4, ludo::board4, 3);
    EXPECT_EQ(t.startCell[2], 1);
    EXPECT_EQ(t.homeEntryCell[2], 51);
    EXPECT_EQ(t.startCell[4], 27);
    EXPECT_EQ(t.homeEntryCell[4], 25);
    EXPECT_EQ(t.yardSlot[2], ludo::board4.yardSlot[1]);
    EXPECT_EQ(t.homeColumnZOrder[4], ludo::board4.homeColumnZOrder[3]);
    EXPECT_EQ(t.dicePosition[2], Vec2(285.761f, 71.934f));
    // The corner brings its drawing data along with its cells, so panels, dice and name rotation
    // must all match the source seat.
    EXPECT_EQ(t.panel[4], ludo::board4.panel[3]);
    EXPECT_EQ(t.nameRotation[2], 0);
    EXPECT_EQ(t.nameRotation[4], 180);
    EXPECT_EQ(t.cellPosition, ludo::board4.cellPosition);  // the track does not move

    // Swapping colours 1 and 3 needs the untouched table as the source.
    ludo::BoardTable swapped = ludo::board4;
    ludo::copyCorner(swapped, 3, ludo::board4, 1);
    // Read from swapped instead, seat 3 would already hold colour 1's corner, and both colours
    // would end up starting on cell 1.
    ludo::copyCorner(swapped, 1, ludo::board4, 3);
    EXPECT_EQ(swapped.startCell[3], 1);
    EXPECT_EQ(swapped.startCell[1], 27);
}

// A token in the yard has taken 0 steps and one on its start cell 1. The entry cell is step 51,
// the home column follows from 52, and the finish is step 57.
TEST(LudoTables, StepsFromTheYardCountFromTheStartCellPastTheEntryToTheFinish) {
    struct Case {
        int seat, cell, tag, steps;
    };
    // For seat 3, cell 27 is step 1, cell 52 is step 26, and cell 1 follows as step 27 after the
    // wrap. With cell -1 the tag is added to 51, so tag 2 gives 53. Cell 0 gives 0 steps even with
    // a negative tag.
    const Case cases[] = {
        {1, 0, 0, 0},  {1, 1, 0, 1},   {1, 51, 0, 51}, {1, -1, 1, 52},  {1, -1, 6, 57},
        {3, 27, 0, 1}, {3, 52, 0, 26}, {3, 1, 0, 27},  {3, 25, 0, 51},  {3, -1, 2, 53},
        {2, 0, -5, 0}, {2, 12, 0, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ludo::stepsFromYard(ludo::board4, c.seat, c.cell, c.tag), c.steps)
            << c.seat << " " << c.cell << " " << c.tag;
}

}  // namespace
