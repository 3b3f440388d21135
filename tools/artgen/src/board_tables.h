// The board tables of data/boards, read at generation time: the pictures are drawn from the
// same numbers the rules use. Positions are design units, origin bottom-left, y up.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct Point {
    double x = 0, y = 0;
};

constexpr int kMaxSeats = 6;

// Per-seat values indexed by colour number 1..6; slot 0 is unused.
template <typename T>
using BySeat = std::array<T, kMaxSeats + 1>;

struct LudoTable {
    std::string file;
    int track = 0;
    int seats = 0;
    std::vector<Point> cells;  // cell n at [n - 1]
    std::vector<int> safeCells;
    BySeat<int> startCell{}, homeEntryCell{};
    BySeat<std::vector<Point>> homeColumn, finishSpot, yardSlot;
    BySeat<Point> crown{};
    // Four-player board: die, panel and name label of each seat.
    BySeat<Point> dice{}, panel{}, name{};
    // Five- and six-player boards: one die in the middle, name plates with their rotation.
    Point centreDice{};
    BySeat<Point> plate{};
    BySeat<double> plateRotation{};

    [[nodiscard]] Point cell(int n) const { return cells[static_cast<std::size_t>(n - 1)]; }
    [[nodiscard]] bool isSafe(int n) const;
    [[nodiscard]] int seatStartingAt(int n) const;  // 0 when no seat starts on cell n
};

struct Ladder {
    int foot = 0, top = 0, jumps = 0;
};

struct Snake {
    int number = 0, head = 0, tail = 0;
    std::vector<Point> path;  // from the head to the tail
};

struct SnakesTable {
    std::vector<Point> cells;  // cell n at [n - 1]
    std::vector<Ladder> ladders;
    std::vector<Snake> snakes;
    std::vector<Point> homeSpot;  // seats 1..4 at [seat - 1]

    [[nodiscard]] Point cell(int n) const { return cells[static_cast<std::size_t>(n - 1)]; }
};

struct BoardTables {
    LudoTable four, five, six;
    SnakesTable snakes;

    [[nodiscard]] const LudoTable& ludo(int seats) const {
        return seats == 6 ? six : seats == 5 ? five : four;
    }
};

// Reads board4/5/6.json and snakes.json from dir; throws std::runtime_error naming the file and
// the member when something is missing or malformed.
BoardTables loadBoardTables(const std::filesystem::path& dir);

}  // namespace artgen
