// The Snakes and Ladders boards: numbered cells where the table puts them, the ladders from
// foot to top and the snakes along their waypoints. Picture 1 is a day board, 2 a night one.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "ludo_geometry.h"
#include "painters.h"
#include "snakes_look.h"

namespace artgen {

namespace {

// Draws a Snakes and Ladders board from its table, and supplies the snake and ladder drawing that
// other scenes use too. Waypoints are smoothed into closely spaced samples that carry their
// distance from the head, and the snake's width, markings and head direction are read from those
// distances. The board painter works upwards in layers: frame, cells, goal star, snakes, ladders
// and finally the numbers, so a later layer covers an earlier one.
struct Sample {
    Px p;
    double along = 0;  // arc length from the head
};

// A Catmull-Rom curve through the points, sampled about every step pixels.
std::vector<Sample> smoothPath(const std::vector<Px>& pts, double step) {
    std::vector<Sample> out;
    const std::size_t n = pts.size();
    // Clamps the index so that the end points stand in for their missing neighbours. The first
    // stretch has no point before it and uses pts[0] twice; the last one repeats the final point.
    auto at = [&](std::ptrdiff_t i) {
        return pts[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
    };
    double along = 0;
    // Needs at least one point. This first sample is stored here, and the inner loop then starts
    // at k = 1, so a joint between two stretches isn't stored twice.
    Px last = pts[0];
    out.push_back({last, 0});
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto ii = static_cast<std::ptrdiff_t>(i);
        const Px p0 = at(ii - 1), p1 = at(ii), p2 = at(ii + 1), p3 = at(ii + 2);
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // A 70 px stretch with a step of 2 gets 35 parts; a 3 px one would get 1 and is raised to
        // 2. The length is that of the straight line, so samples on a curved stretch may lie a
        // little further apart than step.
        const int steps = std::max(2, static_cast<int>(len / step));
        for (int k = 1; k <= steps; ++k) {
            const double t = static_cast<double>(k) / steps, t2 = t * t, t3 = t2 * t;
            // At t = 0 the formula gives b and at t = 1 it gives c, so the curve goes through the
            // waypoints and the stretches meet. The outer values a and d shape the bend.
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            const Px q{cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)};
            along += std::hypot(q.x - last.x, q.y - last.y);
            out.push_back({q, along});
            last = q;
        }
    }
    return out;
}

}  // namespace

// Foot and top must differ, because the direction is divided by their distance. From that unit
// vector comes the one at right angles to it, used to set the rails apart and to span the rungs.
void drawLadder(Canvas& c, Px foot, Px top) {
    cairo_t* cr = c.cr();
    const double dx = top.x - foot.x, dy = top.y - foot.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    constexpr double kOver = 12;  // rails run a little past the cell centres
    const Px a{foot.x - ux * kOver, foot.y - uy * kOver}, b{top.x + ux * kOver, top.y + uy * kOver};
    auto rails = [&](cairo_t* k) {
        for (int side : {-1, 1}) {
            cairo_move_to(k, a.x + side * nx * kLadderHalfWidth,
                          a.y + side * ny * kLadderHalfWidth);
            cairo_line_to(k, b.x + side * nx * kLadderHalfWidth,
                          b.y + side * ny * kLadderHalfWidth);
        }
        // Rungs start 10 px along the lengthened rails and follow at 21 px until 6 px before the
        // end. For a length of 100 the limit is 118, which gives rungs at 10, 31, 52, 73, 94 and
        // 115.
        for (double s = 10; s < len + 2 * kOver - 6; s += 21) {
            const Px m{a.x + ux * s, a.y + uy * s};
            cairo_move_to(k, m.x - nx * kLadderHalfWidth, m.y - ny * kLadderHalfWidth);
            cairo_line_to(k, m.x + nx * kLadderHalfWidth, m.y + ny * kLadderHalfWidth);
        }
    };
    softShadow(c, rails, 4, 6, 6, 0.5, kBlack, kLadderRail + 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Rungs under the rails, then the rails: outline, wood, a lit edge.
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        rails(cr);
        // The dark first stroke is 3 px wider than the wood painted over it, so 1.5 px stays
        // visible on either side as an outline.
        const double w = pass == 0 ? kLadderRail + 3 : pass == 1 ? kLadderRail : 2;
        const Rgb col = pass == 0   ? kLadderWoodDark
                        : pass == 1 ? kLadderWood
                                    : lighten(kLadderWood, 0.5);
        if (pass == 2) {
            cairo_save(cr);
            cairo_translate(cr, -nx * 1.5 - 1, -ny * 1.5 - 1);
        }
        setColour(cr, col, pass == 2 ? 0.7 : 1);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        if (pass == 2) cairo_restore(cr);
    }
}

// Expects the head as the first point and a path of at least 14 px, since the head's direction is
// taken from a sample that far back. The total length is also a divisor, so the points can't all
// coincide.
void drawSnakeAlong(Canvas& c, const std::vector<Px>& pts, Rgb body, double headRadius,
                    double tailRadius) {
    cairo_t* cr = c.cr();
    const std::vector<Sample> path = smoothPath(pts, 2.0);
    const double total = path.back().along;
    // Maps 0 at the head to headRadius and 1 at the tail to tailRadius, thinning steadily between.
    // With radii 20 and 6, halfway gives 6 + 14 * 0.574, or about 14.
    auto bodyRadius = [&](double u) {
        return tailRadius + (headRadius - tailRadius) * std::pow(1 - u, 0.8);
    };
    const double headScale = headRadius / kSnakeHeadRadius;
    // The body is a row of overlapping circles about 2 px apart, gathered in one path so that a
    // single fill shows no seams. This relies on the default winding rule; even-odd would punch
    // holes in the overlaps. The grow value widens the circles, and 2.2 makes the dark rim.
    auto stamps = [&](cairo_t* k, double grow, double dx, double dy) {
        for (const Sample& s : path)
            circle(k, s.p.x + dx, s.p.y + dy, bodyRadius(s.along / total) + grow);
    };
    softShadow(
        c, [&](cairo_t* k) { stamps(k, 1, 0, 0); }, 5, 7, 7, 0.5);
    stamps(cr, 2.2, 0, 0);
    setColour(cr, darken(body, 0.5));
    cairo_fill(cr);
    stamps(cr, 0, 0, 0);
    setColour(cr, body);
    cairo_fill(cr);
    // Diamonds along the back, then a lit ridge.
    for (double s = 22; s < total - 8; s += 17) {
        // Distances don't decrease along the path, so a binary search finds the first sample at or
        // beyond s. The loop stops short of the total, so there is one to find. The line to the
        // next sample then gives the diamond's angle.
        const auto it = std::lower_bound(path.begin(), path.end(), s,
                                         [](const Sample& x, double v) { return x.along < v; });
        const double r = bodyRadius(s / total);
        const auto next = std::min(it + 1, path.end() - 1);
        const double a = std::atan2(next->p.y - it->p.y, next->p.x - it->p.x);
        cairo_save(cr);
        cairo_translate(cr, it->p.x, it->p.y);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -r * 0.55, 0);
        cairo_line_to(cr, 0, -r * 0.5);
        cairo_line_to(cr, r * 0.55, 0);
        cairo_line_to(cr, 0, r * 0.5);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, lighten(body, 0.45));
        cairo_fill(cr);
    }
    // Takes every second sample, and moves the spots up and left in screen terms, so the light
    // stays on the same side however the snake bends. One fill for the lot keeps overlaps from
    // growing brighter.
    for (std::size_t i = 0; i < path.size(); i += 2) {
        const double r = bodyRadius(path[i].along / total);
        circle(cr, path[i].p.x - r * 0.3, path[i].p.y - r * 0.38, r * 0.22);
    }
    setColour(cr, kWhite, 0.35);
    cairo_fill(cr);

    // The head, looking away from the body.
    const Px h = pts[0];
    const Sample& behind = *std::lower_bound(path.begin(), path.end(), 14.0,
                                             [](const Sample& x, double v) { return x.along < v; });
    // The angle runs from the body to the head, so after the rotation positive x points out of the
    // mouth. The shapes below use that frame, at the size of kSnakeHeadRadius, and headScale fits
    // them to the requested radius.
    const double a = std::atan2(h.y - behind.p.y, h.x - behind.p.x);
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    cairo_rotate(cr, a);
    cairo_scale(cr, headScale, headScale);
    // Tongue first, so the head covers its root.
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, 27, 0);
    cairo_line_to(cr, 32, -4);
    cairo_move_to(cr, 27, 0);
    cairo_line_to(cr, 32, 4);
    setColour(cr, hex(0xD50000));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 19, 14.5);
    circle(cr, 0, 0, 1);
    // Undoes the stretch before the outline is stroked; a pen scaled 19 by 14.5 would give a thick
    // and uneven line. The fill then covers the inner half of the stroke.
    cairo_restore(cr);
    setColour(cr, darken(body, 0.5));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke_preserve(cr);
    setColour(cr, body);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, -7, -5);
    cairo_scale(cr, 7, 4);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, kWhite, 0.35);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        circle(cr, 4, side * 7, 4.6);
        setColour(cr, kWhite);
        cairo_fill_preserve(cr);
        setColour(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        circle(cr, 5.4, side * 7, 2.3);
        setColour(cr, kBlack);
        cairo_fill(cr);
        circle(cr, 4.4, side * 7 - 1.2, 0.9);
        setColour(cr, kWhite);
        cairo_fill(cr);
        circle(cr, 14, side * 3, 1);
        setColour(cr, darken(body, 0.6));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void paintSnakesBoard(Canvas& c, const Args& a, const BoardTables& boards) {
    cairo_t* cr = c.cr();
    const int look = a.at(0);
    // The first argument indexes the look table directly, so it must be a valid position there.
    const SnakesLook& l = kSnakesLook[static_cast<std::size_t>(look)];
    const SnakesTable& t = boards.snakes;
    const double half = kSnakesCell / 2;
    // The frame round the 10 x 10 cells, from the table's outermost cells.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const Point& p : t.cells) {
        const Px q = toPx(p);
        x0 = std::min(x0, q.x - half), x1 = std::max(x1, q.x + half);
        y0 = std::min(y0, q.y - half), y1 = std::max(y1, q.y + half);
    }
    auto frame = [&](cairo_t* k) {
        roundedRect(k, x0 - 9, y0 - 9, x1 - x0 + 18, y1 - y0 + 18, 18);
    };
    softShadow(c, frame, 0, 6, 10, 0.55);
    frame(cr);
    setColour(cr, l.line);
    cairo_fill_preserve(cr);
    verticalGradient(cr, y0, y1, kBoardRim, kBoardRimDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);

    for (int n = 1; n <= 100; ++n) {
        const Px p = toPx(t.cell(n));
        const double s = kSnakesCell - kSnakesCellGap;
        roundedRect(cr, p.x - s / 2, p.y - s / 2, s, s, 9);
        setColour(cr, snakesCellColour(look, n));
        cairo_fill(cr);
        cairo_save(cr);
        // The fill used up the outline, so it is traced again as a clip. That trims the light
        // strip, 14 % of the cell at the top, and the dark one, 8 % at the bottom, to the rounded
        // corners.
        roundedRect(cr, p.x - s / 2, p.y - s / 2, s, s, 9);
        cairo_clip(cr);
        cairo_rectangle(cr, p.x - s / 2, p.y - s / 2, s, s * 0.14);
        setColour(cr, kWhite, look == 1 ? 0.45 : 0.12);
        cairo_fill(cr);
        cairo_rectangle(cr, p.x - s / 2, p.y + s / 2 - s * 0.08, s, s * 0.08);
        setColour(cr, kBlack, 0.1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The goal: a gold star in the last cell's free upper corner.
    {
        const Px p = toPx(t.cell(100));
        // The offset puts the star up and to the right of the cell's centre, while the number goes
        // 21 px up and to the left, so they don't collide.
        star(cr, p.x + 17, p.y - 15, 5, 14, 6);
        setColour(cr, kGold);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0xE65100));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    for (const Snake& snake : t.snakes) {
        std::vector<Px> pts;
        // Keeps the table's order, which matters because the first waypoint becomes the head. The
        // snake's number picks its colour straight from kSnakeBody.
        for (const Point& p : snake.path) pts.push_back(toPx(p));
        drawSnakeAlong(c, pts, kSnakeBody[static_cast<std::size_t>(snake.number)], kSnakeHeadRadius,
                       kSnakeTailRadius);
    }
    for (const Ladder& ladder : t.ladders)
        drawLadder(c, toPx(t.cell(ladder.foot)), toPx(t.cell(ladder.top)));

    TextStyle num;
    num.font = kRoundFont;
    num.size = 19;
    num.fill = l.number;
    num.outline = 2.4;
    num.outlineColour = l.numberOutline;
    // A second pass over the cells, after snakes and ladders, so the numbers stay readable where a
    // body or rail crosses them.
    for (int n = 1; n <= 100; ++n) {
        const Px p = toPx(t.cell(n));
        drawText(c, std::to_string(n), p.x - 21, p.y - 21, num);
    }
}

}  // namespace artgen
