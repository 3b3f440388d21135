// Buttons, icons and the pictures of the selection and setup screens.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "painters.h"

namespace artgen {

namespace {

// Draws the buttons, glyphs, labels and panels of the menu and setup screens as cairo paths on a
// Canvas. The paint functions read a variant or frame number from their Args and leave the board
// tables alone; the draw functions and wordRibbon hold the pieces several of them share. A glyph
// travels from drawGlyph through glyphShape to GlyphPen, which runs the same geometry in an
// outline pass and a face pass. Pictures are built from back to front, commonly shadow, white rim,
// glossy face, then text or glyph, so the order of the calls decides what stays visible. The
// shared state is cairo's current path, source and line settings, and a plain fill or stroke uses
// the path up, which is why shapes are kept as small functions and traced again.
constexpr double kPi = std::numbers::pi;

// Glyph shapes in a -1..1 box. Filled parts go through fill(), stroked parts through
// stroke(width); both are called twice, for the outline pass and the face pass.
struct GlyphPen {
    // Borrowed from the caller; the pen neither references nor destroys it.
    cairo_t* cr;
    bool outline;
    // Measured in glyph units, because the line width is set while the glyph's scale is in force:
    // 0.11 at a scale of 50 shows as 5.5 pixels of ink.
    double outlineWidth;
    Rgb face, ink;

    // A stroke straddles its path, so twice outlineWidth is needed to get one outlineWidth of ink
    // outside the shape. The stroke has to preserve the path for the fill that follows, and that
    // fill closes the middle so the silhouette is solid. Both branches end with an empty path,
    // ready for the next part.
    void fill() const {
        if (outline) {
            setColour(cr, ink);
            cairo_set_line_width(cr, outlineWidth * 2);
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        } else {
            setColour(cr, face);
            cairo_fill(cr);
        }
    }
    // Widening the line by outlineWidth on both sides leaves an even border once the face pass
    // covers the middle: a width of 0.14 is inked 0.36 wide with outlineWidth 0.11, so 0.11 shows
    // along either edge.
    void stroke(double width) const {
        setColour(cr, outline ? ink : face);
        cairo_set_line_width(cr, width + (outline ? outlineWidth * 2 : 0));
        cairo_stroke(cr);
    }
};

// Must trace the same geometry in both passes, or the ink and the face would not line up. As the
// outline pass finishes before the face pass starts, overlapping parts merge into one figure with
// a single border round it. y grows downwards, and an icon without a case draws nothing.
void glyphShape(int icon, const GlyphPen& pen) {
    cairo_t* cr = pen.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // cairo_save does not cover the current path, so anything the caller left there would be
    // painted as part of the glyph.
    cairo_new_path(cr);
    switch (icon) {
        case kIconPlay:
            cairo_move_to(cr, -0.42, -0.62);
            cairo_line_to(cr, 0.68, 0);
            cairo_line_to(cr, -0.42, 0.62);
            cairo_close_path(cr);
            pen.fill();
            // Round the corners of the triangle.
            cairo_move_to(cr, -0.42, -0.62);
            cairo_line_to(cr, 0.68, 0);
            cairo_line_to(cr, -0.42, 0.62);
            cairo_close_path(cr);
            // The round joins do the rounding, with a radius of half the line width: 0.08 for the
            // face, and (0.16 + 0.22) / 2 = 0.19 for the ink, so the border stays 0.11 wide round
            // the corners too.
            pen.stroke(0.16);
            break;
        case kIconSoundOn:
        case kIconSoundOff:
            cairo_rectangle(cr, -0.78, -0.26, 0.36, 0.52);
            // The cone starts at -0.44 and the box ends at -0.42, an overlap that prevents a seam.
            // Both outlines run the same way round, so the default winding rule keeps the shared
            // strip filled.
            cairo_move_to(cr, -0.44, -0.26);
            cairo_line_to(cr, -0.02, -0.64);
            cairo_line_to(cr, -0.02, 0.64);
            cairo_line_to(cr, -0.44, 0.26);
            cairo_close_path(cr);
            pen.fill();
            if (icon == kIconSoundOn) {
                for (double r : {0.36, 0.66}) {
                    cairo_new_path(cr);
                    // The angles are radians, about 49 degrees above and below the axis, which
                    // makes the two waves open away from the cone.
                    cairo_arc(cr, 0.02, 0, r, -0.85, 0.85);
                    pen.stroke(0.14);
                }
            } else {
                // Two separate lines in one path, so a single stroke gives the whole cross.
                cairo_move_to(cr, 0.28, -0.3);
                cairo_line_to(cr, 0.84, 0.3);
                cairo_move_to(cr, 0.84, -0.3);
                cairo_line_to(cr, 0.28, 0.3);
                pen.stroke(0.17);
            }
            break;
        case kIconHome:
            cairo_move_to(cr, -0.82, -0.02);
            cairo_line_to(cr, 0, -0.76);
            cairo_line_to(cr, 0.82, -0.02);
            cairo_close_path(cr);
            // The walls reach up to -0.12 while the roof ends at -0.02, so the two overlap and
            // fill as one body. The lines stroked inside that body by the outline pass are covered
            // by the face.
            cairo_rectangle(cr, -0.56, -0.12, 1.12, 0.82);
            pen.fill();
            // The door is ink laid on the face. In the outline pass it would vanish under the face
            // painted afterwards.
            if (!pen.outline) {
                roundedRect(cr, -0.17, 0.22, 0.34, 0.48, 0.08);
                setColour(cr, pen.ink);
                cairo_fill(cr);
            }
            break;
        case kIconBack:
            cairo_move_to(cr, -0.74, 0);
            cairo_line_to(cr, -0.08, -0.6);
            cairo_line_to(cr, -0.08, -0.24);
            cairo_line_to(cr, 0.7, -0.24);
            cairo_line_to(cr, 0.7, 0.24);
            cairo_line_to(cr, -0.08, 0.24);
            cairo_line_to(cr, -0.08, 0.6);
            cairo_close_path(cr);
            pen.fill();
            break;
        case kIconGear: {
            cairo_new_sub_path(cr);
            // Runs of three points alternate between the two radii: points 0 to 2 lie at 0.86, 3
            // to 5 at 0.64, and so on. The 48 points make 16 runs, thus eight teeth and eight
            // gaps, and the last run is a gap, so the outline closes properly against the first
            // tooth.
            for (int i = 0; i < 48; ++i) {
                const double a = i * 2 * kPi / 48;
                const bool tooth = (i / 3) % 2 == 0;
                const double r = tooth ? 0.86 : 0.64;
                // The first call acts as a move, since the new sub-path has no current point. The
                // added kPi / 48 is half a step and only turns the wheel a little.
                cairo_line_to(cr, r * std::cos(a + kPi / 48), r * std::sin(a + kPi / 48));
            }
            cairo_close_path(cr);
            pen.fill();
            // The hub is painted in ink, not cut out, so the background does not show through it.
            if (!pen.outline) {
                circle(cr, 0, 0, 0.26);
                setColour(cr, pen.ink);
                cairo_fill(cr);
            }
            break;
        }
        case kIconMenu:
            // The squares are 0.54 wide and centred 0.36 off the axes, which leaves 0.18 between
            // them. The ink reaches 0.11 out of either side, so it closes that gap into a solid
            // dark cross.
            for (double x : {-0.36, 0.36})
                for (double y : {-0.36, 0.36})
                    roundedRect(cr, x - 0.27, y - 0.27, 0.54, 0.54, 0.14);
            pen.fill();
            break;
        case kIconShare:
            // The links are open lines and need a stroke, while the nodes need a fill, hence two
            // parts. Within one pass both have the same colour and merge.
            cairo_move_to(cr, 0.44, -0.5);
            cairo_line_to(cr, -0.44, 0);
            cairo_line_to(cr, 0.44, 0.5);
            pen.stroke(0.13);
            cairo_new_path(cr);
            circle(cr, 0.44, -0.5, 0.24);
            circle(cr, -0.44, 0, 0.24);
            circle(cr, 0.44, 0.5, 0.24);
            pen.fill();
            break;
        case kIconRetry:
            // The arc sweeps 1.8 kPi, or 324 degrees, and leaves a 36 degree opening at the top
            // for the arrow head.
            cairo_arc(cr, 0, 0.04, 0.56, -kPi * 0.35, kPi * 1.45);
            pen.stroke(0.2);
            cairo_new_path(cr);
            {
                // Has to equal the start angle of the arc above, just as 0.56 and 0.04 repeat its
                // radius and centre. The arc's end then comes out near (0.25, -0.46), and the head
                // is built round that point.
                const double a = -kPi * 0.35;
                const double x = 0.56 * std::cos(a), y = 0.04 + 0.56 * std::sin(a);
                cairo_move_to(cr, x + 0.36, y - 0.02);
                cairo_line_to(cr, x - 0.08, y - 0.36);
                cairo_line_to(cr, x - 0.02, y + 0.22);
                cairo_close_path(cr);
                pen.fill();
            }
            break;
        case kIconClose:
        case kIconDelete:
            cairo_move_to(cr, -0.48, -0.48);
            cairo_line_to(cr, 0.48, 0.48);
            cairo_move_to(cr, 0.48, -0.48);
            cairo_line_to(cr, -0.48, 0.48);
            pen.stroke(0.26);
            break;
        case kIconRemove:
            cairo_move_to(cr, -0.5, 0);
            cairo_line_to(cr, 0.5, 0);
            pen.stroke(0.28);
            break;
        case kIconSwitchBoard:
            circle(cr, 0, 0, 0.7);
            pen.stroke(0.14);
            cairo_new_path(cr);
            // From a quarter turn to three quarters is the left half, and closing the path runs
            // straight down the diameter. The right half stays open inside the ring.
            cairo_arc(cr, 0, 0, 0.7, kPi / 2, 3 * kPi / 2);
            cairo_close_path(cr);
            pen.fill();
            break;
        case kIconRemovePlayer:
            circle(cr, -0.18, -0.38, 0.3);
            cairo_move_to(cr, -0.74, 0.72);
            cairo_curve_to(cr, -0.74, 0.02, 0.38, 0.02, 0.38, 0.72);
            cairo_close_path(cr);
            pen.fill();
            // The head and shoulders are already filled, so this stroke holds nothing but the
            // minus sign beside them.
            cairo_move_to(cr, 0.4, -0.1);
            cairo_line_to(cr, 0.86, -0.1);
            pen.stroke(0.2);
            break;
        default:
            break;
    }
}

}  // namespace

// The size is the side of the glyph's box, so coordinates are scaled by half of it: at size 100, a
// point at 0.86 lands 43 pixels from the centre. The outline can reach past the box for shapes
// that come near its edge.
void drawGlyph(Canvas& c, int icon, double cx, double cy, double size, Rgb fill, Rgb outline) {
    cairo_t* cr = c.cr();
    const double s = size / 2;
    auto drawIt = [&](cairo_t* k, bool out, Rgb face, Rgb ink) {
        // Moves and scales for a single pass; the restore also undoes the caps, joins and line
        // widths glyphShape sets, so the caller's settings survive.
        cairo_save(k);
        cairo_translate(k, cx, cy);
        cairo_scale(k, s, s);
        glyphShape(icon, {k, out, 0.11, face, ink});
        cairo_restore(k);
    };
    // A soft drop under the glyph, then its outline, then its face.
    cairo_push_group(cr);
    // The mask reads nothing but the alpha of this group, so the colour is of no account. The
    // outline pass is used because it gives the full silhouette.
    drawIt(cr, true, kBlack, kBlack);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_save(cr);
    // Shifts the mask down by a twentieth of the size, 5 pixels at size 100. Painting the drop
    // through one mask keeps it at an even 0.3 where parts of the glyph overlap.
    cairo_translate(cr, 0, size * 0.05);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_mask(cr, shape);
    cairo_restore(cr);
    // cairo_pop_group hands over a reference, which has to be released here.
    cairo_pattern_destroy(shape);
    // The ink must go down before the face; the other way round it would cover the face
    // completely.
    drawIt(cr, true, fill, outline);
    drawIt(cr, false, fill, outline);
}

void drawRoundButton(Canvas& c, double cx, double cy, double r, Rgb top, Rgb bottom) {
    cairo_t* cr = c.cr();
    auto disc = [&](cairo_t* k) { circle(k, cx, cy, r); };
    // The floor of 3 keeps the shadow from fading away on small buttons: r = 53 gives 6.36, cut to
    // 6, while r = 20 would give 2.4 and gets 3.
    softShadow(c, disc, 0, r * 0.08, static_cast<int>(std::max(3.0, r * 0.12)), 0.5);
    // The white disc has the full radius and the glossy one 0.88 of it, so the rim is 0.12 r wide,
    // about 6.4 pixels at r = 53.
    circle(cr, cx, cy, r);
    setColour(cr, kWhite);
    cairo_fill(cr);
    glossyFill(
        cr, [&](cairo_t* k) { circle(k, cx, cy, r * 0.88); }, cy - r, cy + r, top, bottom,
        darken(bottom, 0.35), 1.5);
}

// The round menu button; its four frames move a glint round the rim.
void paintMenuButton(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int frame = a.at(0);
    // Fixed positions, not taken from the canvas: the disc spans 8 to 114 across and 7 to 113
    // down, so the canvas has to be made to fit.
    const double cx = 61, cy = 60, r = 53;
    drawRoundButton(c, cx, cy, r, kButtonTop, kButtonBottom);
    // Frames count from 1 and go clockwise by quarter turns: -135 degrees is the upper left, then
    // upper right, lower right and lower left, after which frame 1 follows on evenly. The factor
    // 0.94 below puts the glint in the middle of the white rim, which runs from 0.88 to 1.
    const double angle = -kPi * 0.75 + (frame - 1) * kPi / 2;
    const double gx = cx + r * 0.94 * std::cos(angle), gy = cy + r * 0.94 * std::sin(angle);
    glow(
        c, [&](cairo_t* k) { circle(k, gx, gy, 5); }, 8, 0.9, kWhite);
    // Odd frames turn the star by 45 degrees and even ones leave it upright, so it twinkles as it
    // moves.
    star(cr, gx, gy, 4, 9, 2.2, kPi / 4 * (frame % 2));
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void paintIcon(Canvas& c, const Args& a, const BoardTables&) {
    // The glyph box takes 0.8 of the width, leaving a margin for outline and drop. At width 100 a
    // gear tooth with its ink reaches 0.97 * 40 = 38.8 of the 50 pixels available.
    drawGlyph(c, a.at(0), c.width() / 2.0, c.height() / 2.0, c.width() * 0.8);
}

void paintRoundButton(Canvas& c, const Args& a, const BoardTables&) {
    const int icon = a.at(0);
    Rgb top = kButtonTop, bottom = kButtonBottom;
    // Icons not named in these tests keep the standard button colours set above.
    if (icon == kIconClose || icon == kIconDelete || icon == kIconRemove)
        top = hex(0xFF7961), bottom = hex(0xC62828);
    if (icon == kIconPlay) top = hex(0x9CCC65), bottom = hex(0x2E7D32);
    if (icon == kIconSwitchBoard) top = hex(0xCE93D8), bottom = hex(0x6A1B9A);
    if (icon == kIconRemovePlayer) top = hex(0x64B5F6), bottom = hex(0x1565C0);
    // The margin leaves room for the shadow and never falls under 3 pixels: width 100 gives r =
    // 44, width 40 gives r = 17.
    const double r = c.width() / 2.0 - std::max(3.0, c.width() * 0.06);
    drawRoundButton(c, c.width() / 2.0, c.height() / 2.0 - 1, r, top, bottom);
    // Uses the same centre as the disc, one pixel above the canvas middle; change both together or
    // the glyph sits off centre.
    drawGlyph(c, icon, c.width() / 2.0, c.height() / 2.0 - 1, r * 1.05);
}

// The big selection button; its frames sweep a shine across and move a sparkle.
void paintLevelButton(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int frame = a.at(0);
    // The layout is in fixed pixels, with the white rim 6 pixels outside this face on every side.
    auto face = [](cairo_t* k) { roundedRect(k, 12, 10, 206, 206, 52); };
    softShadow(c, face, 0, 7, 9, 0.55);
    roundedRect(cr, 6, 4, 218, 218, 58);
    setColour(cr, kWhite);
    cairo_fill(cr);
    glossyFill(cr, face, 10, 216, hex(0x7E57C2), hex(0x311B92), hex(0x1A0F4F), 2);
    // The clip keeps the shine inside the rounded face. It must be lifted again before the
    // sparkle, whose glow may spread over the rim.
    cairo_save(cr);
    face(cr);
    cairo_clip(cr);
    // The band's lower left corner steps through -80, 15, 110 and 205. In frame 1 it crosses just
    // the upper left part of the face, and in frame 4 it has passed the lower right corner, so the
    // loop restarts without a visible jump.
    const double x = -80 + (frame - 1) * 95;
    cairo_move_to(cr, x, 230);
    cairo_line_to(cr, x + 50, 230);
    cairo_line_to(cr, x + 140, 0);
    cairo_line_to(cr, x + 90, 0);
    cairo_close_path(cr);
    setColour(cr, kWhite, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    constexpr std::array<std::pair<double, double>, 4> kSpark = {
        std::pair{40.0, 34.0}, {196.0, 44.0}, {190.0, 190.0}, {38.0, 186.0}};
    // Indexes the four positions directly, so the frame has to be 1 to 4. They run clockwise from
    // the upper left.
    const auto [sx, sy] = kSpark[static_cast<std::size_t>(frame - 1)];
    glow(
        c, [&](cairo_t* k) { circle(k, sx, sy, 6); }, 9, 1.0, kWhite);
    star(cr, sx, sy, 4, 12, 2.6);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void paintLevelIcon(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int which = a.at(0);
    // The pictures are laid out round this fixed point, for a canvas of about 160 by 160.
    const double cx = 80, cy = 80;
    switch (which) {
        case 0: {  // a small Ludo board with a token
            cairo_save(cr);
            // The tilt applies to the board alone; the tokens are drawn after the matching restore
            // and stand in plain canvas coordinates.
            cairo_translate(cr, cx, cy - 4);
            cairo_rotate(cr, -0.12);
            auto board = [](cairo_t* k) { roundedRect(k, -56, -56, 112, 112, 14); };
            cairo_save(cr);
            board(cr);
            setColour(cr, kWhite);
            cairo_fill(cr);
            // Listed by quadrant: top left, top right, bottom left, bottom right. Read clockwise
            // from the bottom left, the seats come out as 1, 2, 3, 4.
            const std::array<int, 4> colours = {2, 3, 1, 4};
            for (int q = 0; q < 4; ++q) {
                // An even q is the left column and a q below 2 the upper row. The squares span -52
                // to -10 and 10 to 52, which leaves a cross 20 wide for the track.
                const double x = q % 2 == 0 ? -52 : 10, y = q < 2 ? -52 : 10;
                roundedRect(cr, x, y, 42, 42, 9);
                setColour(cr, seatColour(colours[static_cast<std::size_t>(q)]));
                cairo_fill(cr);
                circle(cr, x + 21, y + 21, 11);
                setColour(cr, kWhite);
                cairo_fill(cr);
            }
            for (int q = 0; q < 4; ++q) {
                cairo_move_to(cr, 0, 0);
                const double ang = q * kPi / 2;
                // 1.41 stands in for the square root of two, so the points land on the corners of
                // the middle square: for q = 0 they are close to (10, -10) and (10, 10), the wedge
                // facing right.
                cairo_line_to(cr, 10 * std::cos(ang - kPi / 4) * 1.41,
                              10 * std::sin(ang - kPi / 4) * 1.41);
                cairo_line_to(cr, 10 * std::cos(ang + kPi / 4) * 1.41,
                              10 * std::sin(ang + kPi / 4) * 1.41);
                cairo_close_path(cr);
                setColour(cr, seatColour(std::array{4, 1, 2, 3}[static_cast<std::size_t>(q)]));
                cairo_fill(cr);
            }
            cairo_restore(cr);
            // The border is stroked after the squares and wedges, so nothing covers its inner
            // half.
            board(cr);
            setColour(cr, kInk);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_restore(cr);
            drawTokenAt(c, cx + 34, cy + 40, 1.25, 1);
            drawTokenAt(c, cx - 30, cy + 46, 1.05, 4);
            break;
        }
        case 1: {  // a ladder and a snake
            // The ladder goes first because the snake crosses it and should lie on top.
            drawLadder(c, {44, 146}, {108, 18});
            drawSnakeAlong(c, {{124, 34}, {96, 56}, {118, 84}, {80, 104}, {56, 118}, {36, 140}},
                           kSnakeBody[1], 12, 4);
            break;
        }
        case 2: {  // a friendly robot
            auto head = [&](cairo_t* k) { roundedRect(k, cx - 52, cy - 36, 104, 84, 26); };
            softShadow(c, head, 0, 5, 6, 0.45);
            // The stem is drawn before the ball and the head, which hide its two ends.
            cairo_move_to(cr, cx, cy - 36);
            cairo_line_to(cr, cx, cy - 60);
            setColour(cr, kInk);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            circle(cr, cx, cy - 64, 9);
            radialGradient(cr, cx - 3, cy - 67, 12, hex(0xFFF59D), hex(0xFF6F00));
            cairo_fill(cr);
            glossyFill(cr, head, cy - 36, cy + 48, hex(0x90CAF9), hex(0x1565C0), kInk, 4);
            roundedRect(cr, cx - 38, cy - 18, 76, 40, 16);
            setColour(cr, hex(0x0D1B3E));
            cairo_fill(cr);
            for (int side : {-1, 1}) {
                circle(cr, cx + side * 18, cy + 2, 9);
                radialGradient(cr, cx + side * 18 - 2, cy, 10, hex(0xE0F7FA), hex(0x00E5FF));
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            // With y growing downwards, this stretch of the circle runs through its lowest point
            // and so makes a smile.
            cairo_arc(cr, cx, cy + 30, 10, 0.15 * kPi, 0.85 * kPi);
            setColour(cr, kWhite);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            for (int side : {-1, 1}) {
                // The ears are 14 wide and centred 58 from the middle, so they start at 51 and
                // overlap the head, which ends at 52, by a pixel.
                roundedRect(cr, cx + side * 58 - 7, cy - 6, 14, 30, 6);
                setColour(cr, hex(0x1565C0));
                cairo_fill(cr);
            }
            break;
        }
        default: {  // three players' tokens
            drawTokenAt(c, cx - 38, cy + 44, 1.55, 2, -0.1);
            drawTokenAt(c, cx + 38, cy + 44, 1.55, 4, 0.1);
            // The middle token is the largest and is drawn last, so it stands in front of the two
            // leaning ones.
            drawTokenAt(c, cx, cy + 56, 1.85, 1);
            break;
        }
    }
}

namespace {

void wordRibbon(Canvas& c, const std::string& text, Rgb top, Rgb bottom, int frame,
                double textSize) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The frames breathe: a little bigger, then back.
    constexpr std::array<double, 4> kScale = {1.0, 1.035, 1.07, 1.035};
    // The frame must be 1 to 4. Frames 2 and 4 share a size, so the loop grows and shrinks evenly.
    const double k = kScale[static_cast<std::size_t>(frame - 1)];
    cairo_save(cr);
    // Moving the middle to the origin and back makes the scaling happen about the centre. The
    // factor 0.93 leaves room for growth: at the peak, 1.07 * 0.93 is 0.995, just inside the
    // canvas.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, k * 0.93, k * 0.93);
    cairo_translate(cr, -w / 2, -h / 2);
    auto ribbon = [&](cairo_t* t) {
        // The corner radius is capped at half the ribbon's height, so a low ribbon gets half-round
        // ends: h = 60 gives 21 and not 30.
        roundedRect(t, 10, 8, w - 20, h - 18, std::min(30.0, (h - 18) / 2));
    };
    softShadow(c, ribbon, 0, 5, 6, 0.5);
    ribbon(cr);
    setColour(cr, kWhite);
    // Half of this line lies outside the ribbon. The glossy fill then covers the inner half and
    // leaves a white rim of about 4 pixels.
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    glossyFill(cr, ribbon, 8, h - 10, top, bottom, darken(bottom, 0.4), 2);
    TextStyle s;
    s.font = kRoundFont;
    s.size = textSize;
    s.gradient = true;
    s.fill = kWhite;
    s.fillBottom = hex(0xFFE082);
    s.outline = 4;
    s.outlineColour = darken(bottom, 0.55);
    // The ribbon is w - 20 wide, so this limit keeps 12 pixels clear at either end.
    s.maxWidth = w - 44;
    s.lineSpacing = -textSize * 0.18;
    drawText(c, text, w / 2, h / 2 - 2, s);
    cairo_restore(cr);
}

}  // namespace

void paintLevelLabel(Canvas& c, const Args& a, const BoardTables&) {
    // The first number picks the same choices as in paintLevelIcon, with other values falling to
    // the multiplayer one in both, so the two switches have to be kept in step. The frame goes
    // straight on to wordRibbon and must be 1 to 4.
    const int which = a.at(0), frame = a.at(1);
    switch (which) {
        case 0:
            wordRibbon(c, "LUDO", hex(0xFF7043), hex(0xC62828), frame, 54);
            break;
        case 1:
            wordRibbon(c, "SNAKES &\nLADDERS", hex(0x9CCC65), hex(0x2E7D32), frame, 50);
            break;
        case 2:
            wordRibbon(c, "VS COMPUTER", hex(0x4FC3F7), hex(0x1565C0), frame, 44);
            break;
        default:
            wordRibbon(c, "MULTI\nPLAYER", hex(0xFFB74D), hex(0xE65100), frame, 64);
            break;
    }
}

void paintWordButton(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int word = a.at(0);
    const double w = c.width(), h = c.height();
    // The text chain falls through to BACK while the colours below are tested one by one, so a new
    // word needs an entry in both places.
    const char* text = word == kWordSavedGames ? "SAVED GAMES"
                       : word == kWordYes      ? "YES"
                       : word == kWordNo       ? "NO"
                                               : "BACK";
    Rgb top = hex(0x4FC3F7), bottom = hex(0x1565C0);
    if (word == kWordYes) top = hex(0x9CCC65), bottom = hex(0x2E7D32);
    if (word == kWordNo) top = hex(0xFF8A65), bottom = hex(0xC62828);
    if (word == kWordBack) top = kButtonTop, bottom = kButtonBottom;
    // A radius of half the height gives half-round ends. The pill starts 5 from the top and ends 9
    // from the bottom, which leaves more room below for the shadow.
    auto pill = [&](cairo_t* t) { roundedRect(t, 7, 5, w - 14, h - 14, (h - 14) / 2); };
    softShadow(c, pill, 0, 4, 5, 0.5);
    pill(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    glossyFill(cr, pill, 5, h - 9, top, bottom, darken(bottom, 0.4), 2);
    TextStyle s;
    s.font = kRoundFont;
    s.size = h * 0.5;
    s.fill = kWhite;
    s.outline = 3;
    s.outlineColour = darken(bottom, 0.5);
    s.maxWidth = w - 40;
    drawText(c, text, w / 2, h / 2 - 2, s);
}

// Traces the panel afresh for the body and for the rim, as each fill or stroke uses the path up.
// The body is slightly see-through at 0.92. The caller has to leave a margin round the rectangle
// for the shadow and for the 3 pixels of rim that lie outside it.
void drawGlassPanel(Canvas& c, double x, double y, double w, double h, double r) {
    cairo_t* cr = c.cr();
    auto panel = [&](cairo_t* t) { roundedRect(t, x, y, w, h, r); };
    softShadow(c, panel, 0, 8, 12, 0.55);
    panel(cr);
    verticalGradient(cr, y, y + h, kPanelTop, kPanelBottom, 0.92);
    cairo_fill(cr);
    panel(cr);
    verticalGradient(cr, y, y + h, hex(0xFFE082), hex(0xFF8F00));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // An inner highlight line, set 8 in so that it clears the 3 pixels the rim takes inside the
    // edge. The radius shrinks with it, so r should be larger than 6.
    roundedRect(cr, x + 8, y + 8, w - 16, h - 16, r - 6);
    setColour(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A common base for captions; callers get their own copy and may change it, as
// paintPlayerCountButton does with the outline.
TextStyle captionStyle(double size) {
    TextStyle s;
    s.font = kRoundFont;
    s.size = size;
    s.fill = kWhite;
    s.outline = 3;
    s.outlineColour = kInk;
    return s;
}

// The computer-match setup frame: the name plate sits at row 132, the colour rows below.
void paintColourFrame(Canvas& c, const Args&, const BoardTables&) {
    drawGlassPanel(c, 8, 8, c.width() - 16, c.height() - 16, 36);
    // The captions have fixed heights while the panel follows the canvas, so a change in canvas
    // height does not move them.
    drawText(c, "Your name", c.width() / 2.0, 48, captionStyle(30));
    drawText(c, "Choose your colour", c.width() / 2.0, 236, captionStyle(34));
}

void paintColourSwatch(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const bool selected = a.at(0) == 1;
    // Read before the branch, so the marker needs a seat in its Args as well, though its picture
    // does not use the colour.
    const Rgb col = seatColour(a.at(1));
    auto face = [](cairo_t* t) { roundedRect(t, 10, 9, 80, 80, 22); };
    if (!selected) {
        softShadow(c, face, 0, 4, 5, 0.5);
        roundedRect(cr, 6, 5, 88, 88, 26);
        setColour(cr, kWhite);
        cairo_fill(cr);
        glossyFill(cr, face, 9, 89, lighten(col, 0.3), darken(col, 0.2), darken(col, 0.45), 2);
        return;
    }
    // The marker lies on a swatch: a glowing ring and a tick, open in the middle.
    auto ring = [](cairo_t* t) { roundedRect(t, 3, 2, 94, 94, 28); };
    glow(
        c,
        [&](cairo_t* t) {
            // Two nested outlines under the even-odd rule leave a band 6 wide, so the glow does
            // not fill the middle and the swatch beneath stays visible. The rule is set on the
            // context the callback receives.
            ring(t);
            roundedRect(t, 9, 8, 82, 82, 22);
            cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        },
        6, 1, hex(0xFFF59D));
    ring(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    circle(cr, 78, 22, 15);
    setColour(cr, kYes);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The tick is stroked with the white source set for the badge's border.
    cairo_move_to(cr, 71, 22);
    cairo_line_to(cr, 76.5, 28);
    cairo_line_to(cr, 86, 16);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A name box: dark inside so the white name reads, the colour of its seat round it.
void paintNameBox(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const Rgb col = seatColour(a.at(0));
    const double w = c.width(), h = c.height();
    auto box = [&](cairo_t* t) { roundedRect(t, 2.5, 2.5, w - 5, h - 5, 16); };
    glossyFill(cr, box, 0, h, hex(0x2C3A66), hex(0x141C38), col, 4);
    // The colour bar takes the space from w - 34 to w - 14, so a name has to end to the left of
    // it.
    roundedRect(cr, w - 34, 12, 20, h - 24, 8);
    setColour(cr, col);
    cairo_fill(cr);
}

void paintNamePlate(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The plate ends 8 pixels above the canvas bottom, against 4 at the top, to make room for the
    // shadow.
    auto plate = [&](cairo_t* t) { roundedRect(t, 4, 4, w - 8, h - 12, (h - 12) / 2); };
    softShadow(c, plate, 0, 4, 5, 0.5);
    glossyFill(cr, plate, 4, h - 8, hex(0x3949AB), hex(0x1A237E), kGold, 5);
}

void paintEditBoxBack(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    // The 3 pixel border reaches 1.5 outside this path, so an inset of 2 keeps it from being cut
    // at the canvas edge.
    roundedRect(cr, 2, 2, c.width() - 4, c.height() - 4, 24);
    setColour(cr, hex(0x0D1433), 0.88);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void paintPlayersFrame(Canvas& c, const Args&, const BoardTables&) {
    drawGlassPanel(c, 8, 8, c.width() - 16, c.height() - 16, 36);
    drawText(c, "Who is playing?", c.width() / 2.0, 46, captionStyle(32));
}

void paintPlayerCountButton(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int players = a.at(0);
    const double w = c.width(), h = c.height();
    auto face = [&](cairo_t* t) { roundedRect(t, 8, 6, w - 16, h - 16, 26); };
    softShadow(c, face, 0, 5, 6, 0.5);
    roundedRect(cr, 4, 2, w - 8, h - 8, 30);
    setColour(cr, kWhite);
    cairo_fill(cr);
    glossyFill(cr, face, 6, h - 10, hex(0x4DD0E1), hex(0x00838F), hex(0x004D40), 2);
    TextStyle big;
    big.font = kDisplayFont;
    big.size = 58;
    big.gradient = true;
    big.fill = kWhite;
    big.fillBottom = hex(0xFFF59D);
    big.outline = 4;
    big.outlineColour = hex(0x004D40);
    drawText(c, std::to_string(players), w / 2, 46, big);
    // One dot per player, in the seat colours.
    const double gap = 15, x0 = w / 2 - gap * (players - 1) / 2.0;
    for (int p = 0; p < players; ++p) {
        circle(cr, x0 + p * gap, 86, 6);
        // p counts from 0 and seats from 1, hence the added one.
        setColour(cr, seatColour(p + 1));
        cairo_fill_preserve(cr);
        setColour(cr, kWhite);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    TextStyle small = captionStyle(15);
    // At this small size, the usual outline of 3 would close up the letters.
    small.outline = 2;
    small.outlineColour = hex(0x004D40);
    drawText(c, "PLAYERS", w / 2, 101, small);
}

// Centred where the token's foot is, the frame's ring is drawn higher, round the token itself.
void paintSelectedFrame(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double tokenScale = 0.9;
    // Works out to 0.28 * 66 * 0.9, about 16.6 pixels. With half the ring's height added, the top
    // edge is nearly 55 pixels above the canvas centre, so the canvas needs that much room and the
    // glow's besides.
    const double up = (0.5 - 0.22) * 66 * tokenScale;  // from the token's foot to its middle
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - up;
    auto ring = [&](cairo_t* t) { roundedRect(t, cx - 27, cy - 38, 54, 76, 16); };
    softShadow(c, ring, 0, 0, 6, 1, hex(0xFFF59D), 6);
    ring(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    ring(cr);
    setColour(cr, kWhite, 0.12);
    cairo_fill(cr);
}

void paintChoiceBox(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto box = [&](cairo_t* t) { roundedRect(t, 8, 8, w - 16, h - 16, 28); };
    // 1 gives a dark veil, and any other value the glowing gold frame.
    if (a.at(0) == 1) {
        box(cr);
        setColour(cr, hex(0x0B1026), 0.62);
        cairo_fill(cr);
        return;
    }
    softShadow(c, box, 0, 0, 10, 1, hex(0xFFE082), 8);
    box(cr);
    setColour(cr, kWhite, 0.12);
    cairo_fill_preserve(cr);
    setColour(cr, kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void paintTick(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    // The margin of 5 holds the 2 pixels of border outside the circle and leaves 3 for the shadow.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 5;
    const bool ticked = a.at(0) == 1;
    softShadow(
        c, [&](cairo_t* t) { circle(t, cx, cy, r); }, 0, 2, 3, 0.4);
    circle(cr, cx, cy, r);
    // Only chooses the source; the fill below uses whichever was set, on the circle already
    // traced.
    if (ticked)
        radialGradient(cr, cx - 6, cy - 8, r * 1.4, hex(0xA5D6A7), hex(0x2E7D32));
    else
        setColour(cr, hex(0x0D1433), 0.7);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (ticked) {
        cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
        cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
        cairo_line_to(cr, cx + r * 0.5, cy - r * 0.35);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace artgen
