// The colours of the game's look: one seat palette for tokens, yards, panels, dice and
// highlights, and the few board and interface colours around it. The board tests read the
// same values, so a picture and its check cannot drift apart.
#pragma once

#include <array>
#include <cstdint>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kBlack = hex(0x000000);

constexpr Rgb lighten(Rgb c, double t) {
    return mix(c, kWhite, t);
}
constexpr Rgb darken(Rgb c, double t) {
    return mix(c, kBlack, t);
}

// Seat colours by colour number; slot 0 is never a seat.
constexpr std::array<Rgb, 7> kSeat = {hex(0x000000), hex(0xE53935), hex(0x43A047), hex(0xFDD835),
                                      hex(0x1E88E5), hex(0x8E24AA), hex(0xFB8C00)};

constexpr Rgb seatColour(int seat) {
    return kSeat[static_cast<std::size_t>(seat)];
}

// Each seat's own shape, drawn beside its colour on tokens, yards and plates, so that no seat is
// told apart by colour alone. No circle: it would read as one more pad in a yard.
enum class SeatSymbol { Heart, Triangle, Square, Diamond, Star, Cross };
constexpr std::array<SeatSymbol, 7> kSeatSymbol = {
    SeatSymbol::Heart,   SeatSymbol::Heart, SeatSymbol::Triangle, SeatSymbol::Square,
    SeatSymbol::Diamond, SeatSymbol::Star,  SeatSymbol::Cross};

constexpr SeatSymbol seatSymbol(int seat) {
    return kSeatSymbol[static_cast<std::size_t>(seat)];
}

// A light tint of a seat colour: the pads a token stands on in a yard or a finish area.
constexpr Rgb seatPad(int seat) {
    return lighten(seatColour(seat), 0.55);
}

// The symbol on a pad, a shade darker than the pad.
constexpr Rgb seatPadSymbol(int seat) {
    return lighten(seatColour(seat), 0.2);
}

// Ludo boards.
constexpr Rgb kBoardBase = hex(0x23345C);  // between tiles: the gaps the board base shows through
constexpr Rgb kTile = hex(0xFFFFFF);       // a plain track cell
constexpr Rgb kSafeStar = hex(0x7E8FA6);   // the star of a safe cell
constexpr Rgb kBoardRim = hex(0xFFB74D);   // the frame around a board
constexpr Rgb kBoardRimDark = hex(0xE65100);

// Snakes and Ladders boards: the plain checker colour, the grid line between cells and the
// numbers' fill and outline, for board picture 1 (day) and 2 (night); slot 0 unused.
struct SnakesLook {
    Rgb cellA, line, number, numberOutline;
};
constexpr std::array<SnakesLook, 3> kSnakesLook = {
    SnakesLook{},
    SnakesLook{hex(0xFFF8E1), hex(0x2E5E3A), hex(0x1B2A49), hex(0xFFFFFF)},
    SnakesLook{hex(0x262B52), hex(0x0B0F24), hex(0xFFFFFF), hex(0x0B0F24)},
};
constexpr Rgb kLadderWood = hex(0xC77B30);
constexpr Rgb kLadderWoodDark = hex(0x7A4314);
// Body colours of snakes 1..6 (slot 0 unused).
constexpr std::array<Rgb, 7> kSnakeBody = {hex(0x000000), hex(0x2E7D32), hex(0xD84315),
                                           hex(0x6A1B9A), hex(0x00838F), hex(0xC62828),
                                           hex(0xF9A825)};

// Interface.
constexpr Rgb kInk = hex(0x1B2A49);       // dark outlines of words and icons
constexpr Rgb kPanelTop = hex(0x3949AB);  // popup panels
constexpr Rgb kPanelBottom = hex(0x1A237E);
constexpr Rgb kPanelRim = hex(0xFFCA28);
constexpr Rgb kButtonTop = hex(0xFFCA28);  // round menu buttons
constexpr Rgb kButtonBottom = hex(0xF57C00);
constexpr Rgb kYes = hex(0x43A047);
constexpr Rgb kNo = hex(0xE53935);
constexpr Rgb kGold = hex(0xFFC107);

}  // namespace artgen
