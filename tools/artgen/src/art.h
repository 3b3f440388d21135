// Drawings that more than one picture uses: a die at any angle, a token, a ladder, a snake,
// an icon glyph, a word banner. Painters compose their pictures from these.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "ludo_geometry.h"

namespace artgen {

// A die centred on (cx, cy) fitting a box of the given size, turned by the three angles
// (radians); colour 0 is the ivory die with red pips.
void drawDieAt(Canvas& c, double cx, double cy, double size, int colour, int value, double ax,
               double ay, double az);
// A token with its foot at (x, y), scaled, turned by angle radians.
void drawTokenAt(Canvas& c, double x, double y, double scale, int colour, double angle = 0);
// A seat's symbol (palette.h) centred on (cx, cy), reaching r from it: filled, with a rim.
void seatSymbolPath(cairo_t* cr, int seat, double cx, double cy, double r);
void drawSeatSymbol(cairo_t* cr, int seat, double cx, double cy, double r, Rgb fill, Rgb rim,
                    double rimWidth);
void drawLadder(Canvas& c, Px foot, Px top);
// A snake along a path from its head to its tail, with a body radius range.
void drawSnakeAlong(Canvas& c, const std::vector<Px>& path, Rgb body, double headRadius,
                    double tailRadius);
// An icon glyph (an Icon of painters.h) centred on (cx, cy), size pixels across.
void drawGlyph(Canvas& c, int icon, double cx, double cy, double size, Rgb fill = kWhite,
               Rgb outline = kInk);
// The popup and frame look: a deep blue glass panel with a gold rim.
void drawGlassPanel(Canvas& c, double x, double y, double w, double h, double r);
// White rounded words with a dark outline, for captions on panels.
TextStyle captionStyle(double size);
// A ribbon across the top of a popup carrying its title.
void drawTitleBanner(Canvas& c, const std::string& text, double cx, double cy, double w, double h);
// A round glossy button face centred on (cx, cy).
void drawRoundButton(Canvas& c, double cx, double cy, double r, Rgb top, Rgb bottom);

}  // namespace artgen
