// The seats' symbols. Each shape is sized to look as big as the others at the same r, since a
// star or a cross covers less of its circle than a square does.
#include <cmath>
#include <numbers>

#include "art.h"

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;

void polygon(cairo_t* cr, double cx, double cy, int corners, double r, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        const double a = rotation - kPi / 2 + i * 2 * kPi / corners;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

void seatSymbolPath(cairo_t* cr, int seat, double cx, double cy, double r) {
    switch (seatSymbol(seat)) {
        case SeatSymbol::Heart:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx, cy + r * 0.92);
            cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.05, cx - r * 0.8, cy - r * 1.15, cx,
                           cy - r * 0.5);
            cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.15, cx + r * 1.3, cy + r * 0.05, cx,
                           cy + r * 0.92);
            cairo_close_path(cr);
            break;
        case SeatSymbol::Triangle:
            // Its centroid sits low in its circle: lifted so it looks centred.
            polygon(cr, cx, cy + r * 0.12, 3, r * 1.05, 0);
            break;
        case SeatSymbol::Square:
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, cx - r * 0.74, cy - r * 0.74, r * 1.48, r * 1.48);
            break;
        case SeatSymbol::Diamond:
            polygon(cr, cx, cy, 4, r, 0);
            break;
        case SeatSymbol::Star:
            star(cr, cx, cy + r * 0.05, 5, r * 1.05, r * 0.46);
            break;
        case SeatSymbol::Cross: {
            const double arm = r * 0.92, half = r * 0.33;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, cx - half, cy - arm);
            cairo_line_to(cr, cx + half, cy - arm);
            cairo_line_to(cr, cx + half, cy - half);
            cairo_line_to(cr, cx + arm, cy - half);
            cairo_line_to(cr, cx + arm, cy + half);
            cairo_line_to(cr, cx + half, cy + half);
            cairo_line_to(cr, cx + half, cy + arm);
            cairo_line_to(cr, cx - half, cy + arm);
            cairo_line_to(cr, cx - half, cy + half);
            cairo_line_to(cr, cx - arm, cy + half);
            cairo_line_to(cr, cx - arm, cy - half);
            cairo_line_to(cr, cx - half, cy - half);
            cairo_close_path(cr);
            break;
        }
    }
}

void drawSeatSymbol(cairo_t* cr, int seat, double cx, double cy, double r, Rgb fill, Rgb rim,
                    double rimWidth) {
    cairo_save(cr);
    cairo_new_path(cr);
    seatSymbolPath(cr, seat, cx, cy, r);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (rimWidth > 0) {
        // The rim goes outside the shape only, so a thin symbol keeps its whole fill.
        setColour(cr, rim);
        cairo_set_line_width(cr, rimWidth * 2);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
