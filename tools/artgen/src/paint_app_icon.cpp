// The game's own icon (window, launcher, software centre): a Ludo board's four yards on a
// rounded tile with a die over the centre. Drawn in proportion, so every size is sharp.
#include <array>

#include "art.h"
#include "painters.h"

namespace artgen {

void paintAppIcon(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    const double inset = s * 0.04, side = s - 2 * inset, radius = s * 0.2;
    const auto tile = [=](cairo_t* t) { roundedRect(t, inset, inset, side, side, radius); };
    cairo_save(cr);
    tile(cr);
    cairo_clip(cr);
    // Seats 1..4 clockwise from the lower left, as on the four-player board.
    constexpr std::array<int, 4> kQuarter = {3, 2, 4, 1};  // upper left, upper right, ...
    for (int q = 0; q < 4; ++q) {
        const double x = inset + (q % 2) * side / 2, y = inset + (q / 2) * side / 2;
        cairo_rectangle(cr, x, y, side / 2, side / 2);
        verticalGradient(cr, y, y + side / 2, lighten(seatColour(kQuarter[q]), 0.15),
                         darken(seatColour(kQuarter[q]), 0.15));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, inset + side * 0.47, inset, side * 0.06, side);
    cairo_rectangle(cr, inset, inset + side * 0.47, side, side * 0.06);
    setColour(cr, kWhite, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
    tile(cr);
    setColour(cr, darken(kBoardBase, 0.2));
    cairo_set_line_width(cr, s * 0.02);
    cairo_stroke(cr);
    drawDieAt(c, s / 2, s / 2, s * 0.56, 0, 5, 0.35, -0.45, -0.25);
}

}  // namespace artgen
