#pragma once
// The fixed tables of one Ludo board. All three boards fill this one shape; per-seat arrays are
// indexed directly by colour number (slot 0 unused) and step, spot or token number from 1.
#include <array>

#include "engine/types.h"

namespace ludo {

inline constexpr int kSlots = 10;
inline constexpr int kTokensPerSeat = 4;
inline constexpr int kColumnSteps = 5;
inline constexpr int kMaxTrack = 78;
inline constexpr int kMaxSafeCells = 12;
// Rows of the shared-cell layout; more tokens than this on one cell all stand on its centre.
inline constexpr int kMaxShareRow = 16;

struct PanelPlace {
    engine::Vec2 position;
    engine::Vec2 anchor;
    bool flipX = false;
    bool flipY = false;
    constexpr bool operator==(const PanelPlace&) const = default;
};

struct ShareRow {
    float reduction = 0;
    std::array<engine::Vec2, kMaxShareRow + 1> offset{};  // [n], n-th token in visiting order
    constexpr bool operator==(const ShareRow&) const = default;
};

struct BoardTable {
    int trackLength = 0;
    int seats = 0;
    std::array<int, kSlots> startCell{};
    std::array<int, kSlots> homeEntryCell{};
    std::array<int, kMaxSafeCells> safeCells{};
    int safeCellCount = 0;

    std::array<engine::Vec2, kMaxTrack + 1> cellPosition{};  // [cell]
    std::array<int, kMaxTrack + 1> cellZOrder{};

    std::array<std::array<engine::Vec2, kColumnSteps + 1>, kSlots> homeColumnPosition{};
    std::array<std::array<int, kColumnSteps + 1>, kSlots> homeColumnZOrder{};
    std::array<std::array<engine::Vec2, kTokensPerSeat + 1>, kSlots> finishSpot{};
    std::array<std::array<int, kTokensPerSeat + 1>, kSlots> finishZOrder{};
    std::array<std::array<engine::Vec2, kTokensPerSeat + 1>, kSlots> yardSlot{};

    std::array<engine::Vec2, kSlots> dicePosition{};
    std::array<engine::Vec2, kSlots> crownPosition{};
    // The four-player board has seat panels and name labels; the larger boards have name plates.
    bool hasPanels = false;
    std::array<PanelPlace, kSlots> panel{};
    std::array<engine::Vec2, kSlots> namePosition{};
    std::array<float, kSlots> nameRotation{};
    std::array<engine::Vec2, kSlots> platePosition{};
    std::array<float, kSlots> plateRotation{};

    std::array<ShareRow, kMaxShareRow + 1> shareLayout{};  // [token count]

    // goOutLimit of a fresh deal is drawn from this range.
    int goOutLimitMin = 0;
    int goOutLimitMax = 0;

    constexpr bool operator==(const BoardTable&) const = default;
};

}  // namespace ludo
