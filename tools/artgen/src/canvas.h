// Drawing on one picture: a cairo image surface with the shapes, gradients, soft shadows and
// outlined words the whole look is built from.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "palette.h"

namespace artgen {

// The design space is 768 x 1024 with y up; full-screen pictures map it 1:1 to pixels.
constexpr double kDesignW = 768, kDesignH = 1024;

// Painters draw in the picture's own units; a canvas of density d has d x d pixels per unit.
class Canvas {
  public:
    Canvas(int width, int height, int density = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }  // in units, not pixels
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int density() const { return density_; }
    // Pixel row of a design y on a picture as tall as the design space.
    [[nodiscard]] double row(double designY) const { return height_ - designY; }

  private:
    int width_, height_, density_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using PathFn = std::function<void(cairo_t*)>;

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
          double rotation = 0);
// A vertical gradient from top to bottom between rows y0 and y1, made the current source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
// A radial gradient centred at (cx, cy), made the current source.
void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                    double innerAlpha = 1, double outerAlpha = 1);

// Box-blurs an ARGB32 surface in place (three passes come close to a Gaussian); the radius is
// in units of a picture of that density.
void blur(cairo_surface_t* surface, int radius, int density = 1);
// A soft shadow of the path, offset and blurred, painted under whatever is drawn next.
// With a stroke width the path is stroked (round caps and joins) instead of filled.
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, int radius, double alpha,
                Rgb colour = kBlack, double strokeWidth = 0);
// A soft glow of the path in a colour (a shadow with no offset).
void glow(Canvas& c, const PathFn& path, int radius, double alpha, Rgb colour);

// A glossy fill: the path filled with a vertical gradient, a bright cap over its upper part
// and a thin dark rim. y0..y1 are the rows the gradient spans.
void glossyFill(cairo_t* cr, const PathFn& path, double y0, double y1, Rgb top, Rgb bottom, Rgb rim,
                double rimWidth = 3);

// Words drawn with pango: a face, a fill (flat or top-to-bottom gradient) and up to two
// outlines, centred on a point and shrunk to fit a width when one is given.
struct TextStyle {
    std::string font;  // a pango family and style, e.g. "Dosis ExtraBold"
    double size = 32;  // pixels
    Rgb fill = kWhite;
    Rgb fillBottom = kWhite;
    bool gradient = false;
    double outline = 0;  // width of the inner outline
    Rgb outlineColour = kInk;
    double outerOutline = 0;  // width of a second, wider outline
    Rgb outerOutlineColour = kWhite;
    double shadow = 0;  // offset of a dark drop shadow
    double maxWidth = 0;
    double lineSpacing = 0;  // extra pixels between lines
};
// Draws text centred on (cx, cy); returns the width actually used.
double drawText(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& s);
// Makes the outline of text, placed as drawText would place it, the current path.
void textPath(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& s);
// The ink width and height of text in a style, at its full size.
void measureText(const std::string& text, const TextStyle& s, double* w, double* h);

// Font faces of the look (all from Debian font packages).
inline constexpr const char* kDisplayFont = "Leckerli One";
inline constexpr const char* kRoundFont = "Dosis ExtraBold";
inline constexpr const char* kPlainFont = "Liberation Sans Bold";

// Fails unless every face above resolves to itself rather than a fallback.
void checkFonts();

}  // namespace artgen
