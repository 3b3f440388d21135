// The Ludo boards, drawn from their tables: tiles under the track cells and home columns,
// yards round the slots, the finish area in the middle; and the overlays the scenes lay on a
// board (the highlight of the colour on turn, the character over an empty seat).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "art.h"
#include "ludo_geometry.h"
#include "painters.h"

namespace artgen {

namespace {

// Paints the Ludo boards and the overlays that are laid on them. The board painter and the two
// seat overlays pick a LudoTable by number and let ludoGeometry turn it into tiles, yards and
// wedges in pixels; as they work from the same table, an overlay lines up with its board. The
// board is layered from body through yards and finish area to the tiles, with small helpers
// tracing paths for the caller to fill, stroke or clip. Seats count from 1 and index the per-seat
// arrays directly, while track cells count from 1 but are stored from 0, so they need one taken
// off.
constexpr double kPi = std::numbers::pi;

// The colour painted at a table seat: the computer-match boards turn the colours round so
// that the human's colour sits in the first seat's corner.
int colourAt(int tableSeat, int firstColour, int seats) {
    // Works from 0 inside and returns to 1 at the end. With firstColour 3 and four seats, seat 1
    // gets colour 3, seat 2 gets 4, and seat 3 wraps to (2 + 2) % 4 + 1 = 1. A firstColour of 1
    // changes nothing.
    return (firstColour - 1 + tableSeat - 1) % seats + 1;
}

// Adds the tile to the path without painting it. cairo transforms points as they are added, so the
// path keeps its turn after the restore, and the caller's gradients and line widths work in plain
// canvas space. The inset must stay below half the shorter side.
void tilePath(cairo_t* cr, const Tile& t, double inset = 0, double radiusFrac = 0.2) {
    cairo_save(cr);
    cairo_translate(cr, t.centre.x, t.centre.y);
    cairo_rotate(cr, t.angle);
    const double w = t.w - 2 * inset, h = t.h - 2 * inset;
    roundedRect(cr, -w / 2, -h / 2, w, h, std::min(w, h) * radiusFrac);
    cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Px>& pts) {
    // Starts a fresh piece, so the first line below acts as a move and does not connect to an
    // earlier shape.
    cairo_new_sub_path(cr);
    for (const Px& p : pts) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// A convex outline pushed out by margin, with round corners.
std::vector<Px> grow(const std::vector<Px>& hull, double margin) {
    std::vector<Px> pts;
    // Puts 16 points, 22.5 degrees apart, on a circle of the margin's radius round each corner;
    // the hull of them all is the grown outline, and points falling inside drop out. Four corners
    // give 64 candidates.
    for (const Px& p : hull)
        for (int k = 0; k < 16; ++k)
            pts.push_back(
                {p.x + margin * std::cos(k * kPi / 8), p.y + margin * std::sin(k * kPi / 8)});
    return convexHull(std::move(pts));
}

// A negative inset makes the yard larger, which paintSeatHighlight uses: -6 adds 6 pixels all
// round and raises the corner radius from 20 to 21.8.
void yardPath(cairo_t* cr, const Yard& y, double inset = 0) {
    if (y.round)
        circle(cr, y.centre.x, y.centre.y, y.radius - inset);
    else
        roundedRect(cr, y.x + inset, y.y + inset, y.w - 2 * inset, y.h - 2 * inset,
                    20 - inset * 0.3);
}

// A pad a token stands on, marked with the seat's symbol, so an empty yard or finish still
// tells whose it is.
void drawPad(cairo_t* cr, Px p, double r, int colour) {
    const Rgb col = seatColour(colour);
    circle(cr, p.x, p.y, r);
    setColour(cr, seatPad(colour));
    cairo_fill_preserve(cr);
    setColour(cr, darken(col, 0.12));
    // The floor of 2 keeps the ring visible on small pads: r = 10 would otherwise give 1.6.
    cairo_set_line_width(cr, std::max(2.0, r * 0.16));
    cairo_stroke(cr);
    drawSeatSymbol(cr, colour, p.x, p.y + r * 0.06, r * 0.5, seatPadSymbol(colour), col, 0);
    // A little inner shade along the top keeps the pad looking sunk in.
    cairo_new_path(cr);
    // These angles pass through the top of the circle, as y grows downwards. The path is cleared
    // first because an arc is joined by a line to any current point.
    cairo_arc(cr, p.x, p.y, r * 0.78, kPi * 1.15, kPi * 1.85);
    setColour(cr, darken(col, 0.2), 0.35);
    cairo_set_line_width(cr, r * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A tile with a faint drop and a bright top edge; its middle stays one flat colour.
void drawTile(cairo_t* cr, const Tile& t, Rgb fill) {
    cairo_save(cr);
    // The shift is made before the tile's own rotation, so the drop falls straight down the canvas
    // whichever way the tile is turned.
    cairo_translate(cr, 0, 1.6);
    tilePath(cr, t);
    cairo_restore(cr);
    setColour(cr, kBlack, 0.3);
    cairo_fill(cr);
    tilePath(cr, t);
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_save(cr);
    tilePath(cr, t);
    // The clip cuts the two edge strips to the tile's round corners, and the restore at the end
    // lifts it. The strips are placed in the tile's own axes, so they turn with it.
    cairo_clip(cr);
    cairo_translate(cr, t.centre.x, t.centre.y);
    cairo_rotate(cr, t.angle);
    cairo_rectangle(cr, -t.w / 2, -t.h / 2, t.w, t.h * 0.16);
    setColour(cr, kWhite, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, -t.w / 2, t.h / 2 - t.h * 0.1, t.w, t.h * 0.1);
    setColour(cr, kBlack, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
}

void tileStar(cairo_t* cr, const Tile& t, bool hollow, Rgb colour) {
    // Sized by the shorter side, so the star fits on oblong tiles too.
    const double s = std::min(t.w, t.h);
    star(cr, t.centre.x, t.centre.y, 5, s * 0.36, s * 0.16, t.angle);
    // A hollow star is drawn in white whatever colour is passed.
    if (hollow) {
        setColour(cr, kWhite);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        setColour(cr, colour);
        cairo_fill(cr);
    }
}

// A chevron on a home-entry cell, off its middle, pointing up the home column.
void entryChevron(cairo_t* cr, const Tile& t, Px towards, Rgb colour) {
    // Gives the direction from the tile to the target point; the same angle moves the chevron off
    // the middle and turns it. On a tile with a shorter side of 40 it sits 12 pixels out, leaving
    // the centre to a star.
    const double a = std::atan2(towards.y - t.centre.y, towards.x - t.centre.x);
    const double s = std::min(t.w, t.h);
    cairo_save(cr);
    cairo_translate(cr, t.centre.x + std::cos(a) * s * 0.3, t.centre.y + std::sin(a) * s * 0.3);
    cairo_rotate(cr, a);
    cairo_move_to(cr, -s * 0.08, -s * 0.15);
    cairo_line_to(cr, s * 0.06, 0);
    cairo_line_to(cr, -s * 0.08, s * 0.15);
    cairo_restore(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

double dist(Px a, Px b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

void paintLudoBoard(Canvas& c, const Args& a, const BoardTables& boards) {
    cairo_t* cr = c.cr();
    const LudoTable& t = boards.ludo(a.at(0));
    const int first = a.at(1);
    const LudoGeometry g = ludoGeometry(t);
    // Places come from the seat and colours from this function. Using the seat number as a colour
    // here would break boards whose colours are turned round.
    auto colour = [&](int seat) { return colourAt(seat, first, t.seats); };

    // The board's body: dark base with a bright rim.
    const std::vector<Px> body = grow(g.outline, g.grid ? 12 : 16);
    // On a grid board the first three outline points are read as lower left, upper left and upper
    // right, so their order matters. The 24 added to width and height is the 12 pixel margin on
    // both sides.
    auto bodyPath = [&](cairo_t* k) {
        if (g.grid)
            roundedRect(k, g.outline[0].x - 12, g.outline[1].y - 12,
                        g.outline[2].x - g.outline[0].x + 24, g.outline[0].y - g.outline[1].y + 24,
                        26);
        else
            polygonPath(k, body);
    };
    softShadow(c, bodyPath, 0, 8, 14, 0.6);
    bodyPath(cr);
    radialGradient(cr, g.centre.x, g.centre.y, 420, lighten(kBoardBase, 0.12),
                   darken(kBoardBase, 0.2));
    cairo_fill_preserve(cr);
    verticalGradient(cr, 100, 950, kBoardRim, kBoardRimDark);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // A thin light line along the middle of the 7 pixel rim, on the same path.
    bodyPath(cr);
    setColour(cr, kWhite, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Yards.
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const Yard& y = g.yard[si];
        const Rgb col = seatColour(colour(s));
        auto outer = [&](cairo_t* k) { yardPath(k, y); };
        const double top = y.round ? y.centre.y - y.radius : y.y;
        const double bottom = y.round ? y.centre.y + y.radius : y.y + y.h;
        glossyFill(cr, outer, top, bottom, lighten(col, 0.18), darken(col, 0.18), darken(col, 0.35),
                   2);
        // The nest holding the slots.
        double spread = 0;
        // Distance from the yard's centre to its farthest slot, which sets how large the nest must
        // be.
        for (const Point& p : t.yardSlot[si]) spread = std::max(spread, dist(y.centre, toPx(p)));
        if (y.round) {
            // Wide enough for the slots and at least 0.8 of the yard, but 7 pixels short of its
            // edge. With radius 100, spread 60 and pads of 20 that is max(80, 85) = 85, under the
            // limit of 93.
            circle(cr, y.centre.x, y.centre.y,
                   std::min(y.radius - 7, std::max(y.radius * 0.8, spread + g.padRadius + 5)));
        } else {
            // Dividing by the root of two turns a distance to a corner into half the side of the
            // square: slots 42.4 away lie 30 along either axis. The pad and 14 pixels of margin
            // come on top.
            const double half = spread / std::sqrt(2.0) + g.padRadius + 14;
            roundedRect(cr, y.centre.x - half, y.centre.y - half, 2 * half, 2 * half, 28);
        }
        radialGradient(cr, y.centre.x, y.centre.y - 30, 200, kWhite, hex(0xE8ECF4));
        cairo_fill_preserve(cr);
        setColour(cr, darken(col, 0.25), 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        for (const Point& p : t.yardSlot[si]) drawPad(cr, toPx(p), g.padRadius, colour(s));
        // A big symbol between the slots too, where they leave the middle free.
        double nearest = 1e9;
        for (const Point& p : t.yardSlot[si]) nearest = std::min(nearest, dist(y.centre, toPx(p)));
        // The room is what remains between the centre and the nearest pad's edge. With slots 60
        // away and pads of 20 it is 40, so the symbol is drawn, and min(30, 28) caps it at 28.
        if (const double room = nearest - g.padRadius; room > g.padRadius)
            drawSeatSymbol(cr, colour(s), y.centre.x, y.centre.y, std::min(room * 0.75, 28.0), col,
                           darken(col, 0.45), 2.5);
        // A dark strip under the seat's name, so a white name reads on every colour.
        if (t.name[si].x != 0 || t.name[si].y != 0) {
            // A name point of (0, 0) counts as no name place. The clip stops the strip at the
            // yard's edge.
            cairo_save(cr);
            yardPath(cr, y);
            cairo_clip(cr);
            const Px n = toPx(t.name[si]);
            roundedRect(cr, n.x - y.w * 0.4, n.y - 15, y.w * 0.8, 30, 15);
            setColour(cr, darken(col, 0.55), 0.55);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }

    // The finish area: one wedge per seat, pads on the finishing spots.
    polygonPath(cr, g.finishArea);
    setColour(cr, kWhite);
    cairo_fill(cr);
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const std::vector<Px>& w = g.wedge[si];
        // Fewer than three points enclose no area.
        if (w.size() < 3) continue;
        const Rgb col = seatColour(colour(s));
        polygonPath(cr, w);
        // The middle of the side opposite the first point. The gradient runs from there in the
        // full colour to the first point in a lighter one, so that point has to be the wedge's
        // tip.
        const Px mid{(w[1].x + w[w.size() - 1].x) / 2, (w[1].y + w[w.size() - 1].y) / 2};
        cairo_pattern_t* p = cairo_pattern_create_linear(mid.x, mid.y, w[0].x, w[0].y);
        const Rgb light = lighten(col, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0, col.r, col.g, col.b);
        cairo_pattern_add_color_stop_rgb(p, 1, light.r, light.g, light.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context keeps its own reference to the source, so this one can be released before
        // the stroke.
        cairo_pattern_destroy(p);
        setColour(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    polygonPath(cr, g.finishArea);
    setColour(cr, darken(kBoardBase, 0.1));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (g.grid) {
        star(cr, g.centre.x, g.centre.y, 5, 10, 4.5);
        setColour(cr, kGold);
        cairo_fill_preserve(cr);
        setColour(cr, kWhite);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        // The die stands in the middle of these boards: a plate for it.
        double room = 1e9;
        for (int s = 1; s <= t.seats; ++s)
            for (const Point& p : t.finishSpot[static_cast<std::size_t>(s)])
                room = std::min(room, dist(g.centre, toPx(p)));
        // Stops 5 pixels short of the nearest finishing pad and never exceeds 58: with room 70 and
        // pads of 15 the plate has a radius of 50.
        const double r = std::min(room - g.finishPadRadius - 5, 58.0);
        circle(cr, g.centre.x, g.centre.y, r);
        radialGradient(cr, g.centre.x, g.centre.y - r * 0.4, r * 1.5, kWhite, hex(0xDDE3EE));
        cairo_fill_preserve(cr);
        setColour(cr, kBoardRim);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Drawn after the wedges and the plate so that the pads lie on top of them.
    for (int s = 1; s <= t.seats; ++s)
        for (const Point& p : t.finishSpot[static_cast<std::size_t>(s)])
            drawPad(cr, toPx(p), g.finishPadRadius, colour(s));

    // Track and home columns.
    for (int n = 1; n <= t.track; ++n) {
        const Tile& tile = g.track[static_cast<std::size_t>(n - 1)];
        const int starter = t.seatStartingAt(n);
        // 0 means no seat starts on this cell. A start cell takes its seat's colour and a hollow
        // star, and is not tested for the filled one.
        if (starter != 0) {
            drawTile(cr, tile, seatColour(colour(starter)));
            tileStar(cr, tile, true, kWhite);
        } else {
            drawTile(cr, tile, kTile);
            if (t.isSafe(n)) tileStar(cr, tile, false, kSafeStar);
        }
        // Comes after the tile so the chevron is not covered. It points at the first tile of the
        // home column, so a seat with an entry cell needs at least one.
        for (int s = 1; s <= t.seats; ++s)
            if (t.homeEntryCell[static_cast<std::size_t>(s)] == n)
                entryChevron(cr, tile, g.column[static_cast<std::size_t>(s)][0].centre,
                             seatColour(colour(s)));
    }
    for (int s = 1; s <= t.seats; ++s)
        for (const Tile& tile : g.column[static_cast<std::size_t>(s)])
            drawTile(cr, tile, seatColour(colour(s)));
}

void paintBoardUnderlay(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    // Centred on the middle of the boards it lies under (design y 514).
    const double x = 4, y = c.row(514) - 380, w = 760, h = 760;
    auto frame = [&](cairo_t* k) { roundedRect(k, x, y, w, h, 34); };
    softShadow(c, frame, 0, 10, 18, 0.65);
    glossyFill(cr, frame, y, y + h, kBoardRim, kBoardRimDark, darken(kBoardRimDark, 0.35), 3);
    roundedRect(cr, x + 9, y + 9, w - 18, h - 18, 28);
    setColour(cr, darken(kBoardRimDark, 0.25), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRect(cr, x + 11, y + 11, w - 22, h - 22, 26);
    setColour(cr, darken(kBoardBase, 0.2));
    cairo_fill(cr);
}

void paintSeatHighlight(Canvas& c, const Args& a, const BoardTables& boards) {
    cairo_t* cr = c.cr();
    const LudoTable& t = boards.ludo(a.at(0));
    const int seat = a.at(1);
    const auto si = static_cast<std::size_t>(seat);
    const LudoGeometry g = ludoGeometry(t);
    // The seat number serves as the colour number too, with no turning of colours as in
    // paintLudoBoard.
    const Rgb col = seatColour(seat);
    const Yard& y = g.yard[si];
    auto ring = [&](cairo_t* k) {
        // One outline 6 pixels outside the yard and one 2 inside it, so the even-odd rule leaves a
        // band 8 wide.
        yardPath(k, y, -6);
        yardPath(k, y, 2);
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    };
    glow(c, ring, 16, 1.0, lighten(col, 0.45));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(cr);
    setColour(cr, kWhite, 0.95);
    cairo_fill(cr);
    // Puts back the default rule, since later fills on this context rely on it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The way the colour goes: its start cell and its home column light up.
    std::vector<Tile> lit = g.column[si];
    // The column was copied, so adding the start cell leaves the geometry as it was. Start cells
    // count from 1, the track vector from 0.
    lit.push_back(g.track[static_cast<std::size_t>(t.startCell[si] - 1)]);
    for (const Tile& tile : lit) {
        softShadow(
            c, [&](cairo_t* k) { tilePath(k, tile); }, 0, 0, 8, 1, lighten(col, 0.5), 5);
        tilePath(cr, tile, 1);
        setColour(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A sleepy character curled up in an empty seat's yard.
void paintSeatCharacter(Canvas& c, const Args& a, const BoardTables& boards) {
    cairo_t* cr = c.cr();
    const LudoTable& t = boards.ludo(a.at(0));
    const int seat = a.at(1);
    const LudoGeometry g = ludoGeometry(t);
    const Yard& y = g.yard[static_cast<std::size_t>(seat)];
    const Rgb col = seatColour(seat);
    yardPath(cr, y, 1);
    setColour(cr, darken(kBoardBase, 0.3), 0.72);
    cairo_fill(cr);
    // Face, ears and letters are sized from this radius, so the character fits any yard: a yard
    // 200 by 200 gives 58.
    const double r = (y.round ? y.radius : std::min(y.w, y.h) / 2) * 0.58;
    const double cx = y.centre.x, cy = y.centre.y + r * 0.08;
    auto bodyPath = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, cx, cy);
        // Flattens the circle to 0.9 of its height. The restore comes before any stroke, so the
        // outline keeps an even width.
        cairo_scale(k, 1.0, 0.9);
        circle(k, 0, 0, r);
        cairo_restore(k);
    };
    softShadow(c, bodyPath, 0, r * 0.08, 8, 0.5);
    bodyPath(cr);
    radialGradient(cr, cx - r * 0.35, cy - r * 0.45, r * 1.6, lighten(col, 0.45),
                   darken(col, 0.15));
    cairo_fill(cr);
    // Ears.
    for (int side : {-1, 1}) {
        circle(cr, cx + side * r * 0.62, cy - r * 0.68, r * 0.24);
        setColour(cr, darken(col, 0.05));
        cairo_fill(cr);
        circle(cr, cx + side * r * 0.62, cy - r * 0.68, r * 0.12);
        setColour(cr, lighten(col, 0.5));
        cairo_fill(cr);
    }
    // The body is outlined after the ears, so its edge runs across them and they seem to sit
    // behind.
    bodyPath(cr);
    setColour(cr, darken(col, 0.4));
    cairo_set_line_width(cr, std::max(2.0, r * 0.05));
    cairo_stroke(cr);
    // Closed eyes, blush and a small smile.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kInk);
    cairo_set_line_width(cr, std::max(2.5, r * 0.07));
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // An arc through the lowest point reads as a closed lid.
        cairo_arc(cr, cx + side * r * 0.34, cy - r * 0.08, r * 0.16, 0.15 * kPi, 0.85 * kPi);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.55, cy + r * 0.2);
        // A unit circle stretched into an oval, with the scale undone before the fill.
        cairo_scale(cr, r * 0.15, r * 0.09);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        setColour(cr, hex(0xFF5C8A), 0.55);
        cairo_fill(cr);
        // The blush changed the source, and the next eye and the mouth need the ink again.
        setColour(cr, kInk);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.2, r * 0.14, 0.2 * kPi, 0.8 * kPi);
    cairo_stroke(cr);
    TextStyle z;
    z.font = kRoundFont;
    z.fill = kWhite;
    z.outline = 2.5;
    z.outlineColour = kInk;
    // Offsets and sizes are fractions of r, so the letters climb to the upper right and grow from
    // 0.3 to 0.5 of the radius.
    for (auto [dx, dy, size] : {std::array{0.75, -0.9, 0.3}, {1.0, -1.2, 0.4}, {1.3, -1.55, 0.5}}) {
        z.size = r * size;
        drawText(c, "z", cx + dx * r, cy + dy * r, z);
    }
}

}  // namespace artgen
