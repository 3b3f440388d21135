// Backgrounds, titles, menu decorations, the loading screen and the advertised apps' icons.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "painters.h"
#include "random.h"

namespace artgen {

namespace {

// Paints whole pictures on a cairo canvas: full-screen backdrops, title frames, a loading bar and
// its hopping tokens, menu decorations and small app icons. The public painters take the canvas, a
// list of integers that picks the variant or frame, and board tables they leave unused. They build
// each picture from back to front, so a later call covers an earlier one, and the anonymous
// helpers supply shared layers such as sky, rays, strewn pieces, darkened edges and shine. Cairo's
// state runs through it all: a path collects until a fill, stroke or clip consumes it, while
// colour, line settings and transforms last until changed or restored.
constexpr double kPi = std::numbers::pi;

// Draws alternate wedges by stepping i in twos, so an even ray count gives equal wedges and gaps.
// With 28 rays there are 14 wedges of about 12.9 degrees: the first runs from 0 to 12.9 and the
// second starts at 25.7.
void sunburst(cairo_t* cr, double cx, double cy, int rays, double alpha) {
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * kPi / rays, a1 = (i + 1) * 2 * kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 1600 * std::cos(a0), cy + 1600 * std::sin(a0));
        cairo_line_to(cr, cx + 1600 * std::cos(a1), cy + 1600 * std::sin(a1));
        cairo_close_path(cr);
    }
    // The wedges reach 1600 px but the white has faded to nothing at 900, so their far ends don't
    // show. They share one fill, which keeps the alpha even where they meet at the centre.
    radialGradient(cr, cx, cy, 900, kWhite, kWhite, alpha, 0);
    cairo_fill(cr);
}

// The ramp runs from clear at the middle to full alpha at three quarters of the height. On a 768
// by 1024 canvas that is 768 px, while a corner is 640 px away, so the corners get about 83 % of
// the ramp.
void vignette(Canvas& c, double alpha) {
    cairo_t* cr = c.cr();
    radialGradient(cr, c.width() / 2.0, c.height() / 2.0, c.height() * 0.75, kBlack, kBlack, 0,
                   alpha);
    cairo_paint(cr);
}

void sky(Canvas& c, Rgb centre, Rgb edge, double cy) {
    cairo_t* cr = c.cr();
    radialGradient(cr, c.width() / 2.0, cy, c.height() * 0.85, centre, edge);
    cairo_paint(cr);
}

// Pieces strewn down both edges of a background, leaving the middle to the screen's own
// content.
void strewPieces(Canvas& c, Rng& rng, int count, double alpha) {
    cairo_t* cr = c.cr();
    // Everything up to the matching pop goes to a temporary layer, painted solid, and the layer is
    // then blended once. Applying alpha to single pieces instead would let one show through
    // another where they overlap.
    cairo_push_group(cr);
    for (int i = 0; i < count; ++i) {
        // Splits the height into count bands and puts one piece at a random place in its band,
        // which avoids clumps. With 18 pieces on a height of 1024, a band is 964 / 18, or about
        // 53.6 px. Even pieces go to the left edge and odd ones to the right.
        const double y = 30 + (c.height() - 60) * (i + rng.uniform()) / count;
        const double x =
            i % 2 == 0 ? rng.between(20, 105) : rng.between(c.width() - 105, c.width() - 20);
        // Drawn before the choice between die and token, so it uses up a number from the generator
        // even for a token, which ignores it. Moving it into the die branch would change the
        // pieces that follow.
        const int colour = 1 + rng.below(6);
        if (rng.below(3) == 0)
            drawDieAt(c, x, y, rng.between(46, 70), rng.below(2) == 0 ? 0 : colour,
                      1 + rng.below(6), rng.between(-0.6, 0.6), rng.between(-0.6, 0.6),
                      rng.between(-1, 1));
        else
            drawTokenAt(c, x, y, rng.between(0.8, 1.3), 1 + rng.below(4), rng.between(-0.5, 0.5));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

TextStyle titleStyle(double size, Rgb top, Rgb bottom) {
    TextStyle s;
    s.font = kDisplayFont;
    s.size = size;
    s.gradient = true;
    s.fill = top;
    s.fillBottom = bottom;
    s.outline = size * 0.045;
    s.outlineColour = kInk;
    s.outerOutline = size * 0.05;
    s.outerOutlineColour = kWhite;
    s.shadow = size * 0.06;
    s.lineSpacing = -size * 0.3;
    return s;
}

// A shine band across words already drawn, at a position between 0 and 1.
void shine(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& s,
           double at) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The letters become the clip, so the band colours just their inside. Text, centre and style
    // must match those given to drawText, or the band would be cut to letters that lie beside the
    // painted ones.
    textPath(c, text, cx, cy, s);
    cairo_clip(cr);
    // Gives the left end of the band's bottom edge; the top edge lies half the canvas height
    // further right, which makes the slant. At 0.35 on a 768 px canvas this is -120 + 0.35 * 1008
    // = 232.8. At 1 it is 120 px past the right edge, so no band shows.
    const double x = -120 + at * (c.width() + 240);
    cairo_move_to(cr, x, c.height());
    cairo_line_to(cr, x + 46, c.height());
    cairo_line_to(cr, x + 46 + c.height() * 0.5, 0);
    cairo_line_to(cr, x + c.height() * 0.5, 0);
    cairo_close_path(cr);
    setColour(cr, kWhite, 0.55);
    cairo_fill(cr);
    // Drops the clip as well as the colour; without it, later drawing would stay confined to the
    // letters.
    cairo_restore(cr);
}

// Lays the glow first so the crisp star sits on top of it. The inner radius is 22 % of the outer
// one, which makes four thin spikes; at r = 16 they reach 16 px out and narrow to about 3.5.
void sparkle(Canvas& c, double x, double y, double r) {
    cairo_t* cr = c.cr();
    glow(
        c, [&](cairo_t* t) { circle(t, x, y, r * 0.4); }, static_cast<int>(r * 0.7), 1, kWhite);
    star(cr, x, y, 4, r, r * 0.22);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

}  // namespace

void paintSplashBackground(Canvas& c, const Args&, const BoardTables&) {
    sky(c, hex(0x4FC3F7), hex(0x0D2A6B), 330);
    sunburst(c.cr(), 384, 330, 28, 0.14);
    Rng rng("SP_Bg.png");
    strewPieces(c, rng, 18, 0.9);
    // Comes before the title so that it darkens the sky and the strewn pieces but not the words.
    vignette(c, 0.35);
    const TextStyle s = titleStyle(128, hex(0xFFF176), hex(0xFF8F00));
    drawText(c, "Ludo &\nLadders", 384, 330, s);
    shine(c, "Ludo &\nLadders", 384, 330, s, 0.35);
    TextStyle tag = captionStyle(34);
    tag.outline = 4;
    // The byte pairs are the UTF-8 form of a middle dot. A hex escape in C++ takes in as many hex
    // digits as follow, so the space before "Climb" is needed: its C would otherwise be read as
    // part of the escape.
    drawText(c, "Roll  \xC2\xB7  Race  \xC2\xB7  Climb", 384, 500, tag);
}

void paintMenuBackground(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    sky(c, hex(0xFFB74D), hex(0x6A1B9A), 512);
    sunburst(cr, 385, 513, 32, 0.16);
    // A faint board pattern, larger towards the bottom.
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 12; ++k) {
            // Keeps the squares whose row and column add up to an even number, as on a chessboard.
            // The 16 rows and 12 columns of 64 px cover 768 by 1024, and the 4 px inset leaves a
            // 56 px square in its cell.
            if ((r + k) % 2 != 0) continue;
            roundedRect(cr, k * 64 + 4, r * 64 + 4, 56, 56, 10);
        }
    // The squares gathered in the loop are filled together, in one pass at 5 % white.
    setColour(cr, kWhite, 0.05);
    cairo_fill(cr);
    vignette(c, 0.45);
}

void paintPlayBackground(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    // A first argument of 2 selects the jungle scene; other values give the blue one with stars.
    // The flag also picks the seed text, so the two scenes draw from differently seeded
    // generators.
    const bool snakes = a.at(0) == 2;
    Rng rng(snakes ? "PL_BG_2.png" : "PL_BG_1.png");
    if (!snakes) {
        sky(c, hex(0x26C6DA), hex(0x0A2E6E), 480);
        sunburst(cr, 384, 480, 24, 0.1);
        // Scattered stars and token shapes, very faint.
        for (int i = 0; i < 60; ++i) {
            const double x = rng.between(0, 768), y = rng.between(0, 1024), r = rng.between(6, 16);
            star(cr, x, y, 5, r, r * 0.45, rng.between(0, kPi));
        }
        // The 60 stars form a single path with one fill, so overlapping stars don't add up to a
        // brighter patch.
        setColour(cr, kWhite, 0.12);
        cairo_fill(cr);
        strewPieces(c, rng, 16, 0.35);
    } else {
        sky(c, hex(0xAED581), hex(0x0F3D1A), 480);
        sunburst(cr, 384, 480, 24, 0.1);
        // Jungle leaves round the edges.
        for (int i = 0; i < 70; ++i) {
            double x = rng.between(0, 768), y = rng.between(0, 1024);
            // A leaf that lands in the middle, between 140 and 628, gets a new x in the band on
            // its own side. For example x = 300 is redrawn between -20 and 140, and x = 500
            // between 628 and 790. Bands that run past the canvas let leaves be cut off by its
            // edge.
            if (x > 140 && x < 628) x = x < 384 ? rng.between(-20, 140) : rng.between(628, 790);
            const double len = rng.between(50, 110), ang = rng.between(0, 2 * kPi);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, ang);
            // Two mirrored curves run from the stem at the origin to the tip at len and back,
            // bulging to about a quarter of the length. Cairo fixes points in place as they are
            // added, so the leaf keeps its position after the restore and can be filled then.
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.3, -len * 0.28, len * 0.75, -len * 0.22, len, 0);
            cairo_curve_to(cr, len * 0.75, len * 0.22, len * 0.3, len * 0.28, 0, 0);
            cairo_restore(cr);
            setColour(cr, i % 3 == 0 ? hex(0x1B5E20) : hex(0x33691E), rng.between(0.25, 0.5));
            cairo_fill(cr);
        }
        // Thirteen waypoints go down the right side from y = 80 to 920, swinging 40 px either way
        // round x = 620. drawSnakeAlong takes the first point as the head, so the snake looks out
        // at the top.
        std::vector<Px> wiggle;
        for (int i = 0; i <= 12; ++i)
            wiggle.push_back({620 + 40 * std::sin(i * 0.9), 80.0 + i * 70});
        // Snake and ladder are drawn solid in a layer and faded together to 40 %. Their outlines,
        // bodies and highlights are stacked shapes that would show through one another if faded
        // singly.
        cairo_push_group(cr);
        drawSnakeAlong(c, wiggle, kSnakeBody[1], 20, 6);
        drawLadder(c, {70, 990}, {150, 40});
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.4);
        // Fireflies.
        for (int i = 0; i < 40; ++i) {
            const double x = rng.between(0, 768), y = rng.between(0, 1024),
                         r = rng.between(1.5, 3.5);
            // The soft halo goes down first, then a smaller solid core at 60 % of its radius, so
            // the core stays sharp.
            glow(
                c, [&](cairo_t* t) { circle(t, x, y, r); }, 5, 0.8, hex(0xF4FF81));
            circle(cr, x, y, r * 0.6);
            setColour(cr, hex(0xFFFDE7));
            cairo_fill(cr);
        }
    }
    vignette(c, 0.4);
}

// Lays 62 % black over the whole canvas with no shape, so the result is an even veil.
void paintBlackVeil(Canvas& c, const Args&, const BoardTables&) {
    setColour(c.cr(), kBlack, 0.62);
    cairo_paint(c.cr());
}

void paintMenuObject(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    switch (a.at(0)) {
        case 0:
            // The bigger die is drawn first, so the smaller one overlaps it where they meet.
            drawDieAt(c, 92, 138, 150, 0, 6, 0.35, -0.5, -0.3);
            drawDieAt(c, 162, 86, 124, 1, 3, -0.4, 0.55, 0.4);
            break;
        case 1:
            // The ladder comes first so that the snake winds in front of it. The first waypoint,
            // near the upper right, is the snake's head.
            drawLadder(c, {60, 282}, {200, 22});
            drawSnakeAlong(c,
                           {{214, 70},
                            {170, 96},
                            {206, 138},
                            {150, 170},
                            {90, 176},
                            {78, 214},
                            {130, 240},
                            {70, 276}},
                           kSnakeBody[1], 17, 5);
            break;
        default: {
            // Confetti, clear of the Play button in the middle.
            Rng rng("MN_Object_2.png");
            for (int i = 0; i < 90; ++i) {
                const double x = rng.between(10, 758), y = rng.between(10, 1014);
                // Pieces less than 200 px from the centre are dropped, not moved, so fewer than 90
                // may appear. A piece at (400, 600) is about 88 px away and is skipped. The skip
                // comes after the position is drawn but before colour, turn and shape are, so a
                // dropped piece uses fewer random numbers.
                if (std::hypot(x - 385, y - 513) < 200) continue;
                const Rgb col = seatColour(1 + rng.below(6));
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, rng.between(0, kPi));
                // The shapes are centred on the origin, which has been moved to the piece's
                // position and turned; that way the piece spins on its own middle.
                switch (rng.below(3)) {
                    case 0:
                        roundedRect(cr, -7, -3, 14, 6, 2);
                        break;
                    case 1:
                        circle(cr, 0, 0, 4.5);
                        break;
                    default:
                        star(cr, 0, 0, 5, 7, 3);
                        break;
                }
                cairo_restore(cr);
                setColour(cr, lighten(col, 0.15), 0.85);
                cairo_fill(cr);
            }
            break;
        }
    }
}

void paintTitle(Canvas& c, const Args& a, const BoardTables&) {
    const int game = a.at(0), frame = a.at(1);
    const double w = c.width(), h = c.height();
    const bool ludo = game == 1;
    const std::string text = ludo ? "Ludo" : "Snakes &\nLadders";
    TextStyle s = ludo ? titleStyle(150, hex(0xFFEB3B), hex(0xE53935))
                       : titleStyle(88, hex(0xFFEE58), hex(0x2E9E3A));
    // Leaves 12 px at either side for the outlines. It must be set before both drawText and shine,
    // since they have to work from the same style.
    s.maxWidth = w - 24;
    drawText(c, text, w / 2, h / 2 - 6, s);
    // Frames count from 1, so the four positions are 0, 1/3, 2/3 and 1; the 3.0 avoids integer
    // division. On frame 4 the band has left the picture, and the sparkle is the part that
    // remains.
    shine(c, text, w / 2, h / 2 - 6, s, (frame - 1) / 3.0);
    constexpr std::array<std::pair<double, double>, 4> kSpark = {
        std::pair{0.18, 0.2}, {0.84, 0.24}, {0.8, 0.8}, {0.2, 0.78}};
    // The frame must be 1 to 4, because the array index isn't checked. The entries are fractions
    // of width and height: frame 2 on a canvas 400 wide puts the sparkle at x = 0.84 * 400 = 336.
    const auto [sx, sy] = kSpark[static_cast<std::size_t>(frame - 1)];
    sparkle(c, w * sx, h * sy, 16);
}

void paintLoadingBack(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // Light, because the game tints it; a dark groove keeps its shape.
    auto trough = [&](cairo_t* t) { roundedRect(t, 3, 3, w - 6, h - 6, (h - 6) / 2); };
    softShadow(c, trough, 0, 2, 3, 0.45);
    trough(cr);
    verticalGradient(cr, 3, h - 3, kWhite, hex(0xCFCFCF));
    cairo_fill(cr);
    // The groove is inset 7 px further at the ends and 6 px at top and bottom, leaving a light
    // rim. Its gradient is darker at the top, which makes it look sunk in.
    roundedRect(cr, 10, 9, w - 20, h - 18, (h - 18) / 2);
    verticalGradient(cr, 9, h - 9, hex(0x8A8A8A), hex(0xB8B8B8));
    cairo_fill(cr);
}

void paintLoadingBar(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto bar = [&](cairo_t* t) { roundedRect(t, 1, 1, w - 2, h - 2, (h - 2) / 2); };
    glossyFill(cr, bar, 1, h - 1, hex(0xC6FF00), hex(0x2E7D32), hex(0x1B5E20), 1.5);
    cairo_save(cr);
    // The fill has its own use of the outline, so the pill is traced again to serve as the clip
    // that keeps the stripes inside the rounded ends.
    bar(cr);
    cairo_clip(cr);
    // A stripe is 14 px wide, repeats every 30 and leans right by the full height, which is 45
    // degrees. Starting at -h puts the first stripe's top at x = 0, so the upper left corner isn't
    // left bare.
    for (double x = -h; x < w + h; x += 30) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 14, h);
        cairo_line_to(cr, x + 14 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColour(cr, kWhite, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Four tokens hopping in a wave over the word; each frame moves the wave on by one token.
void paintLoadingAnimation(Canvas& c, const Args& a, const BoardTables&) {
    const int frame = a.at(0);
    for (int i = 0; i < 4; ++i) {
        // Gives a token's place relative to the crest. Adding 4 keeps the remainder from going
        // negative for frames 1 to 4. On frame 1 the lifts are 16, 6, 0, 6; on frame 2 token 0 has
        // phase 3 and token 1 phase 0, giving 6, 16, 6, 0.
        const int phase = (i - (frame - 1) + 4) % 4;
        const double lift = phase == 0 ? 16 : phase == 1 ? 6 : phase == 3 ? 6 : 0;
        drawTokenAt(c, 100 + i * 40, 62 - lift, 0.8,
                    std::array{1, 2, 3, 4}[static_cast<std::size_t>(i)]);
    }
    TextStyle s = captionStyle(30);
    s.outline = 3.5;
    drawText(c, "LOADING", 146, 88, s);
    cairo_t* cr = c.cr();
    for (int d = 0; d < 3; ++d) {
        circle(cr, 228 + d * 14, 96, 5);
        // Frame 1 lights no dots and frame 4 lights three, so the dots fill up in step with the
        // wave.
        if (d < frame - 1) {
            setColour(cr, kGold);
            cairo_fill_preserve(cr);
            setColour(cr, kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        } else {
            setColour(cr, kInk, 0.35);
            cairo_fill(cr);
        }
    }
}

// The frame round an advertised app's icon: the icon (drawn behind it) shows through its
// window, centred at half the width and 57 % of the height from the bottom.
void paintMoreAppsFrame(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The window's centre is measured from the bottom, but cairo's y grows downwards, hence the
    // subtraction: on a height of 200 the centre lies at y = 86. The window is 94 px square.
    const double wx = w / 2, wy = h - 0.57 * h, half = 47;
    auto frame = [&](cairo_t* t) {
        roundedRect(t, 4, 4, w - 8, h - 8, 24);
        roundedRect(t, wx - half, wy - half, 2 * half, 2 * half, 20);
        // With the even-odd rule the inner rectangle, lying inside the outer one, counts as a
        // hole. The rule is set here as well because it belongs to a context, and the lambda draws
        // on whichever one it is handed.
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
    };
    softShadow(c, frame, 0, 3, 4, 0.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    frame(cr);
    verticalGradient(cr, 4, h - 4, kButtonTop, kButtonBottom);
    cairo_fill(cr);
    // The rule stays in force until changed, so it goes back to cairo's default before the
    // remaining drawing; overlapping shapes filled later would otherwise get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, wx - half, wy - half, 2 * half, 2 * half, 20);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 24);
    setColour(cr, darken(kButtonBottom, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle s = captionStyle(17);
    s.outline = 2.5;
    s.outlineColour = darken(kButtonBottom, 0.5);
    s.maxWidth = w - 16;
    drawText(c, "MORE GAMES", w / 2, h - 17, s);
}

namespace {

// The tile covers 2 to 98 in both directions, so the icons' fixed coordinates are laid out on a
// square of 100 units.
void appBackground(Canvas& c, Rgb top, Rgb bottom) {
    glossyFill(
        c.cr(), [](cairo_t* t) { roundedRect(t, 2, 2, 96, 96, 22); }, 2, 98, top, bottom,
        darken(bottom, 0.3), 1.5);
}

// The gradient's centre and the small white spot both sit up and to the left, so the light seems
// to come from there. For r = 20 the gradient is centred 7 px left and 8 px up, and the spot has a
// radius of 4.4.
void ball(cairo_t* cr, double x, double y, double r, Rgb col) {
    circle(cr, x, y, r);
    radialGradient(cr, x - r * 0.35, y - r * 0.4, r * 1.4, lighten(col, 0.6), darken(col, 0.15));
    cairo_fill(cr);
    circle(cr, x - r * 0.35, y - r * 0.38, r * 0.22);
    setColour(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// Strokes the path that is already there and uses it up, which is why callers fill with
// cairo_fill_preserve first. It leaves its colour, width, join and cap set on the context unless
// the caller restores them.
void ink(cairo_t* cr, double width) {
    setColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Ten made-up little games of the same maker.
void paintMoreAppIcon(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    switch (a.at(0)) {
        case 1:  // bubbles
            appBackground(c, hex(0x81D4FA), hex(0x1565C0));
            ball(cr, 36, 60, 20, hex(0xE53935));
            ball(cr, 66, 62, 18, hex(0xFDD835));
            ball(cr, 52, 32, 17, hex(0x43A047));
            break;
        case 2: {  // a puzzle piece
            appBackground(c, hex(0xCE93D8), hex(0x6A1B9A));
            cairo_new_path(cr);
            cairo_move_to(cr, 26, 30);
            cairo_line_to(cr, 42, 30);
            // cairo_arc joins the current point to the arc's start, so the knob becomes part of
            // the outline. Angles grow clockwise on screen: from 144 to 396 degrees the arc passes
            // over the top and bulges upwards. The second one, from 234 to 486, bulges to the
            // right.
            cairo_arc(cr, 50, 26, 9, kPi * 0.8, kPi * 2.2);
            cairo_line_to(cr, 74, 30);
            cairo_line_to(cr, 74, 46);
            cairo_arc(cr, 78, 54, 9, kPi * 1.3, kPi * 2.7);
            cairo_line_to(cr, 74, 76);
            cairo_line_to(cr, 26, 76);
            cairo_close_path(cr);
            setColour(cr, hex(0xFFCA28));
            cairo_fill_preserve(cr);
            ink(cr, 3);
            break;
        }
        case 3:  // a race car
            appBackground(c, hex(0xA5D6A7), hex(0x2E7D32));
            roundedRect(cr, 14, 46, 72, 22, 9);
            // The roof is added to the body's path and starts 1 px below its top edge, so they are
            // filled and outlined together. Window and wheels come later, to lie over that
            // outline.
            cairo_move_to(cr, 30, 47);
            cairo_curve_to(cr, 36, 30, 62, 30, 70, 47);
            cairo_close_path(cr);
            setColour(cr, hex(0xE53935));
            cairo_fill_preserve(cr);
            ink(cr, 3);
            roundedRect(cr, 40, 36, 18, 10, 4);
            setColour(cr, hex(0xB3E5FC));
            cairo_fill(cr);
            for (double x : {30.0, 70.0}) {
                circle(cr, x, 70, 10);
                setColour(cr, hex(0x263238));
                cairo_fill(cr);
                circle(cr, x, 70, 4);
                setColour(cr, hex(0xCFD8DC));
                cairo_fill(cr);
            }
            break;
        case 4:  // a fish
            appBackground(c, hex(0x80DEEA), hex(0x00838F));
            cairo_save(cr);
            cairo_translate(cr, 46, 52);
            // Stretches a unit circle into a body 56 by 36 px. The body ends at x = 74 and the
            // tail starts at 70, so the overlap joins them in the shared fill.
            cairo_scale(cr, 28, 18);
            circle(cr, 0, 0, 1);
            cairo_restore(cr);
            cairo_move_to(cr, 70, 52);
            cairo_line_to(cr, 90, 36);
            cairo_line_to(cr, 90, 68);
            cairo_close_path(cr);
            setColour(cr, hex(0xFF9800));
            cairo_fill(cr);
            circle(cr, 32, 48, 4);
            setColour(cr, kInk);
            cairo_fill(cr);
            for (double x : {48.0, 58.0}) {
                // An arc added to a path with a current point would be linked to it by a line, so
                // the path is cleared first. The arc covers about 52 degrees either side of
                // straight right, a curve open towards the head.
                cairo_new_path(cr);
                cairo_arc(cr, x, 52, 10, -0.9, 0.9);
                setColour(cr, hex(0xE65100));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            ball(cr, 22, 24, 5, kWhite);
            ball(cr, 30, 14, 3.5, kWhite);
            break;
        case 5:  // a castle of a chess-like game
            appBackground(c, hex(0x90A4AE), hex(0x263238));
            // The outline mirrors round x = 50: a foot narrowing upwards, then three 8 px
            // battlements with 6 px gaps cut 8 px deep.
            cairo_move_to(cr, 30, 82);
            cairo_line_to(cr, 70, 82);
            cairo_line_to(cr, 64, 46);
            cairo_line_to(cr, 68, 46);
            cairo_line_to(cr, 68, 22);
            cairo_line_to(cr, 60, 22);
            cairo_line_to(cr, 60, 30);
            cairo_line_to(cr, 54, 30);
            cairo_line_to(cr, 54, 22);
            cairo_line_to(cr, 46, 22);
            cairo_line_to(cr, 46, 30);
            cairo_line_to(cr, 40, 30);
            cairo_line_to(cr, 40, 22);
            cairo_line_to(cr, 32, 22);
            cairo_line_to(cr, 32, 46);
            cairo_line_to(cr, 36, 46);
            cairo_close_path(cr);
            verticalGradient(cr, 22, 82, kWhite, hex(0xB0BEC5));
            cairo_fill_preserve(cr);
            ink(cr, 3);
            break;
        case 6: {  // cards
            appBackground(c, hex(0x66BB6A), hex(0x1B5E20));
            for (int k = 0; k < 2; ++k) {
                cairo_save(cr);
                cairo_translate(cr, 50, 54);
                cairo_rotate(cr, k == 0 ? -0.3 : 0.2);
                roundedRect(cr, -20, -28, 40, 56, 6);
                setColour(cr, kWhite);
                cairo_fill_preserve(cr);
                ink(cr, 2);
                TextStyle s;
                s.font = kPlainFont;
                s.size = 30;
                s.fill = k == 0 ? kInk : hex(0xE53935);
                cairo_restore(cr);
                // Drawn after the restore, so the heart stands upright although its card is
                // tilted. The bytes are the UTF-8 heart suit sign, and just the front card, drawn
                // second, carries it.
                if (k == 1) drawText(c, "\xE2\x99\xA5", 56, 56, s);
            }
            break;
        }
        case 7:  // a rocket
            appBackground(c, hex(0x5C6BC0), hex(0x0D1340));
            for (auto [x, y] : {std::pair{20.0, 22.0}, {78.0, 18.0}, {84.0, 70.0}, {16.0, 76.0}}) {
                star(cr, x, y, 4, 5, 1.5);
                setColour(cr, kWhite);
                cairo_fill(cr);
            }
            cairo_save(cr);
            cairo_translate(cr, 50, 52);
            // A positive angle turns clockwise on screen, so about 34 degrees points the rocket up
            // and to the right. Its nose at (0, -34) ends up near (69, 24).
            cairo_rotate(cr, 0.6);
            cairo_move_to(cr, 0, -34);
            cairo_curve_to(cr, 16, -20, 14, 10, 10, 22);
            cairo_line_to(cr, -10, 22);
            cairo_curve_to(cr, -14, 10, -16, -20, 0, -34);
            setColour(cr, hex(0xECEFF1));
            cairo_fill_preserve(cr);
            ink(cr, 2.5);
            circle(cr, 0, -8, 6);
            setColour(cr, hex(0x29B6F6));
            cairo_fill(cr);
            cairo_move_to(cr, -8, 24);
            cairo_line_to(cr, 0, 40);
            cairo_line_to(cr, 8, 24);
            setColour(cr, hex(0xFF7043));
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        case 8:  // a melon slice
            appBackground(c, hex(0xF8BBD0), hex(0xC2185B));
            cairo_new_path(cr);
            // From 0 to pi the arc passes through the bottom, since y grows downwards, and closing
            // it makes the flat cut. The red half disc has the same centre and a radius 6 less,
            // which leaves the green rind.
            cairo_arc(cr, 50, 40, 36, 0, kPi);
            cairo_close_path(cr);
            setColour(cr, hex(0x43A047));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 40, 30, 0, kPi);
            cairo_close_path(cr);
            setColour(cr, hex(0xFF5252));
            cairo_fill(cr);
            for (auto [x, y] :
                 {std::pair{38.0, 52.0}, {50.0, 58.0}, {62.0, 52.0}, {44.0, 46.0}, {56.0, 46.0}}) {
                circle(cr, x, y, 2.5);
                setColour(cr, kInk);
                cairo_fill(cr);
            }
            break;
        case 9: {  // a ball
            appBackground(c, hex(0x9CCC65), hex(0x33691E));
            circle(cr, 50, 50, 32);
            radialGradient(cr, 40, 38, 44, kWhite, hex(0xCFD8DC));
            cairo_fill_preserve(cr);
            ink(cr, 2.5);
            for (int k = 0; k < 6; ++k) {
                const double a0 = k * kPi / 3;
                const double x = k == 0 ? 50 : 50 + 22 * std::cos(a0),
                             y = k == 0 ? 50 : 50 + 22 * std::sin(a0);
                // The inner radius is so close to the outer one that the star looks almost like a
                // pentagon: 9 / 11 is 0.82, and the edge midpoints of a regular pentagon lie at
                // 0.81.
                star(cr, x, y, 5, k == 0 ? 11 : 7, k == 0 ? 9 : 6, a0);
                setColour(cr, kInk);
                cairo_fill(cr);
            }
            break;
        }
        default:  // a sweet
            appBackground(c, hex(0xFFF59D), hex(0xF9A825));
            for (int side : {-1, 1}) {
                // The wrapper ends have their tips at x = 30 and 70, just inside the 21 px sweet,
                // which is drawn afterwards and hides them.
                cairo_move_to(cr, 50 + side * 20, 50);
                cairo_line_to(cr, 50 + side * 42, 34);
                cairo_line_to(cr, 50 + side * 42, 66);
                cairo_close_path(cr);
                setColour(cr, hex(0xEC407A));
                cairo_fill_preserve(cr);
                ink(cr, 2.5);
            }
            circle(cr, 50, 50, 21);
            radialGradient(cr, 43, 42, 28, hex(0xF8BBD0), hex(0xD81B60));
            cairo_fill_preserve(cr);
            ink(cr, 2.5);
            cairo_new_path(cr);
            cairo_arc(cr, 50, 50, 12, 0.4, 2.6);
            setColour(cr, kWhite, 0.8);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
    }
}

}  // namespace artgen
