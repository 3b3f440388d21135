// The board pictures against their tables: at every cell, home-column step, yard slot and
// finishing spot the picture shows that place's mark, and between two neighbouring cells it
// shows none; the ladders run from foot to top and the snakes lie along their waypoints.
#include <cmath>

#include "board_tables.h"
#include "ludo_geometry.h"
#include "snakes_look.h"
#include "test_support.h"

namespace artgen::test {
namespace {

constexpr int kTolerance = 14;  // flat paint; room only for rounding

const BoardTables& tables() {
    static const BoardTables t = loadBoardTables(sourceDir() / "data" / "boards");
    return t;
}

// Board pictures are 768 x 1024 and drawn at (384, 512): design y up, picture rows down.
Pixel atDesign(const Picture& pic, Point p, double dx = 0, double dy = 0) {
    return pic.at(p.x + dx, 1024 - p.y + dy);
}

struct LudoPicture {
    const char* file;
    int seats;
    int colourAtFirstSeat;  // the computer-match boards turn the colours round
};

void PrintTo(const LudoPicture& p, std::ostream* os) {
    *os << p.file;
}

class LudoBoardMarks : public ::testing::TestWithParam<LudoPicture> {};

TEST_P(LudoBoardMarks, PlacesOfTheTablesCarryTheirMarks) {
    const LudoPicture& param = GetParam();
    const LudoTable& t = tables().ludo(param.seats);
    const Picture pic(assetDir() / param.file);
    ASSERT_TRUE(pic.ok()) << param.file;
    ASSERT_EQ(pic.width(), 768);
    ASSERT_EQ(pic.height(), 1024);
    // Seat s of the table is painted in this colour: the first seat's corner takes the chosen
    // colour and the others follow in the order of play.
    auto colour = [&](int s) { return (param.colourAtFirstSeat - 1 + s - 1) % t.seats + 1; };
    auto expectMark = [&](Point p, Rgb want, const std::string& what, double dx = 0) {
        const Pixel got = atDesign(pic, p, dx);
        EXPECT_LE(distance(got, want), kTolerance)
            << param.file << ": " << what << " at (" << p.x << ", " << p.y << ") + " << dx << " is "
            << describe(got);
    };
    const LudoGeometry g = ludoGeometry(t);
    for (int n = 1; n <= t.track; ++n) {
        int starter = 0;
        for (int s = 1; s <= t.seats; ++s)
            if (t.startCell[static_cast<std::size_t>(s)] == n) starter = s;
        const Rgb want = starter ? seatColour(colour(starter)) : t.isSafe(n) ? kSafeStar : kTile;
        expectMark(t.cell(n), want, "cell " + std::to_string(n));
    }
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        for (std::size_t k = 0; k < 5; ++k)
            expectMark(t.homeColumn[si][k], seatColour(colour(s)),
                       "seat " + std::to_string(s) + " column step " + std::to_string(k + 1));
        // A pad with the seat's symbol in its middle.
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string seat = "seat " + std::to_string(s);
            const std::string slot = seat + " yard slot " + std::to_string(k + 1);
            const std::string spot = seat + " finish spot " + std::to_string(k + 1);
            expectMark(t.yardSlot[si][k], seatPadSymbol(colour(s)), slot);
            expectMark(t.yardSlot[si][k], seatPad(colour(s)), slot, g.padRadius * 0.72);
            expectMark(t.finishSpot[si][k], seatPadSymbol(colour(s)), spot);
            expectMark(t.finishSpot[si][k], seatPad(colour(s)), spot, g.finishPadRadius * 0.72);
        }
    }
}

TEST_P(LudoBoardMarks, NoMarkBetweenNeighbouringCells) {
    const LudoPicture& param = GetParam();
    const LudoTable& t = tables().ludo(param.seats);
    const Picture pic(assetDir() / param.file);
    ASSERT_TRUE(pic.ok());
    for (int n = 1; n <= t.track; ++n) {
        const int next = n % t.track + 1;
        const Point a = t.cell(n), b = t.cell(next);
        const Pixel got = atDesign(pic, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        // Neither the plain tile, nor any seat's colour, nor a star: the board shows through.
        EXPECT_GT(distance(got, kTile), 40)
            << param.file << ": between cells " << n << " and " << next;
        for (int s = 1; s <= t.seats; ++s)
            EXPECT_GT(distance(got, seatColour(s)), 40)
                << param.file << ": between cells " << n << " and " << next;
        EXPECT_LE(distance(got, kBoardBase), 60)
            << param.file << ": between cells " << n << " and " << next << " is " << describe(got);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, LudoBoardMarks,
                         ::testing::Values(LudoPicture{"PA_GameBoard.png", 4, 1},
                                           LudoPicture{"PA_GameBoard_1.png", 4, 1},
                                           LudoPicture{"PA_GameBoard_2.png", 4, 2},
                                           LudoPicture{"PA_GameBoard_3.png", 4, 3},
                                           LudoPicture{"PA_GameBoard_4.png", 4, 4},
                                           LudoPicture{"PA_GameBoard_5_PL.png", 5, 1},
                                           LudoPicture{"PA_GameBoard_6_PL.png", 6, 1}),
                         [](const ::testing::TestParamInfo<LudoPicture>& p) {
                             std::string n = p.param.file;
                             return n.substr(0, n.find('.'));
                         });

// The overlays a board scene lays over its board picture belong to one seat's corner only.
TEST(SeatOverlays, HighlightAndCharacterCoverOnlyTheirSeat) {
    for (int seats : {4, 5, 6}) {
        const LudoTable& t = tables().ludo(seats);
        for (int s = 1; s <= seats; ++s) {
            const std::string n = std::to_string(seats) + "_" + std::to_string(s) + ".png";
            const Picture character(assetDir() / ("PA_Char_" + n));
            ASSERT_TRUE(character.ok()) << n;
            for (int other = 1; other <= seats; ++other)
                for (const Point& slot : t.yardSlot[static_cast<std::size_t>(other)])
                    EXPECT_EQ(atDesign(character, slot).a > 150, other == s)
                        << "PA_Char_" << n << " over seat " << other << "'s yard slot";
            if (seats == 4) continue;  // the four-player board lights a seat's panel instead
            const Picture light(assetDir() / ("PA_GameBoard_" + n));
            ASSERT_TRUE(light.ok()) << n;
            for (int other = 1; other <= seats; ++other)
                for (const Point& step : t.homeColumn[static_cast<std::size_t>(other)]) {
                    // A tile is lit round its edge; its middle stays clear to show the tile.
                    bool lit = false;
                    for (double d : {-21.0, -18.0, 18.0, 21.0})
                        lit = lit || atDesign(light, step, d, 0).a > 0 ||
                              atDesign(light, step, 0, d).a > 0;
                    EXPECT_EQ(lit, other == s)
                        << "PA_GameBoard_" << n << " at seat " << other << "'s column";
                }
        }
    }
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double u =
        len2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy);
}

bool underNumber(const SnakesTable& t, Point p) {
    for (int n = 1; n <= 100; ++n) {
        const Point c = t.cell(n);
        if (std::abs(p.x - (c.x - 21)) < 18 && std::abs(p.y - (c.y + 21)) < 14) return true;
    }
    return false;
}

// Whether a point may be covered by a ladder, a snake or a cell number.
bool covered(const SnakesTable& t, Point p) {
    for (const Ladder& l : t.ladders)
        if (segmentDistance(p, t.cell(l.foot), t.cell(l.top)) < kLadderHalfWidth + kLadderRail + 16)
            return true;
    for (const Snake& s : t.snakes)
        for (std::size_t i = 0; i + 1 < s.path.size(); ++i)
            if (segmentDistance(p, s.path[i], s.path[i + 1]) < kSnakeHeadRadius + 14) return true;
    return underNumber(t, p);
}

// Counts the pixels near a point (radius in pixels) that are close to a colour.
int near(const Picture& pic, Point p, double radius, Rgb colour, int tolerance) {
    int hits = 0;
    for (double dy = -radius; dy <= radius; ++dy)
        for (double dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius &&
                distance(atDesign(pic, p, dx, dy), colour) <= tolerance)
                ++hits;
    return hits;
}

class SnakesBoardMarks : public ::testing::TestWithParam<int> {};

TEST_P(SnakesBoardMarks, CellsLieWhereTheTableSays) {
    const int look = GetParam();
    const SnakesTable& t = tables().snakes;
    const Picture pic(assetDir() / ("PA_GameBoard_Snack_" + std::to_string(look) + ".png"));
    ASSERT_TRUE(pic.ok());
    int checked = 0;
    for (int n = 1; n <= 100; ++n) {
        // The lower right quarter of a cell is kept free of its number.
        const Point c = t.cell(n), probe{c.x + 14, c.y - 14};
        if (covered(t, probe)) continue;
        ++checked;
        const Pixel got = atDesign(pic, probe);
        EXPECT_LE(distance(got, snakesCellColour(look, n)), kTolerance)
            << "cell " << n << " is " << describe(got);
    }
    for (int n = 1; n < 100; ++n) {
        const Point a = t.cell(n), b = t.cell(n + 1), mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (covered(t, mid)) continue;
        ++checked;
        const Pixel got = atDesign(pic, mid);
        EXPECT_LE(distance(got, kSnakesLook[static_cast<std::size_t>(look)].line), kTolerance)
            << "between cells " << n << " and " << n + 1 << " is " << describe(got);
    }
    EXPECT_GT(checked, 60) << "too much of the board is covered to check it";
}

TEST_P(SnakesBoardMarks, LaddersRunFromFootToTop) {
    const SnakesTable& t = tables().snakes;
    const Picture pic(assetDir() / ("PA_GameBoard_Snack_" + std::to_string(GetParam()) + ".png"));
    ASSERT_TRUE(pic.ok());
    for (const Ladder& l : t.ladders) {
        const Point a = t.cell(l.foot), b = t.cell(l.top);
        const double len = std::hypot(b.x - a.x, b.y - a.y), nx = -(b.y - a.y) / len,
                     ny = (b.x - a.x) / len;
        for (double u : {0.0, 0.25, 0.5, 0.75, 1.0})
            for (int side : {-1, 1}) {
                const Point rail{a.x + (b.x - a.x) * u + side * nx * kLadderHalfWidth,
                                 a.y + (b.y - a.y) * u + side * ny * kLadderHalfWidth};
                if (underNumber(t, rail)) continue;
                EXPECT_GE(near(pic, rail, 3, kLadderWood, 20), 6)
                    << "ladder " << l.foot << " to " << l.top << " at " << u << " of its length";
            }
    }
}

TEST_P(SnakesBoardMarks, SnakesLieAlongTheirWaypoints) {
    const SnakesTable& t = tables().snakes;
    const Picture pic(assetDir() / ("PA_GameBoard_Snack_" + std::to_string(GetParam()) + ".png"));
    ASSERT_TRUE(pic.ok());
    for (std::size_t k = 0; k < t.snakes.size(); ++k)
        for (std::size_t i = 0; i < t.snakes[k].path.size(); ++i) {
            const Snake& s = t.snakes[k];
            const Point p = s.path[i];
            // Ladders lie over the snakes, and a snake over those drawn before it.
            bool hidden = underNumber(t, p);
            for (const Ladder& l : t.ladders)
                hidden = hidden || segmentDistance(p, t.cell(l.foot), t.cell(l.top)) <
                                       kLadderHalfWidth + kLadderRail;
            for (std::size_t later = k + 1; later < t.snakes.size(); ++later)
                for (std::size_t j = 0; j + 1 < t.snakes[later].path.size(); ++j)
                    hidden = hidden ||
                             segmentDistance(p, t.snakes[later].path[j],
                                             t.snakes[later].path[j + 1]) < kSnakeHeadRadius + 4;
            if (hidden) continue;
            EXPECT_GE(near(pic, p, 8, kSnakeBody[static_cast<std::size_t>(s.number)], 24), 4)
                << "snake " << s.number << " waypoint " << i << " (" << p.x << ", " << p.y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(Looks, SnakesBoardMarks, ::testing::Values(1, 2));

}  // namespace
}  // namespace artgen::test
