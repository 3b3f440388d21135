/*
 * Wraps a cairo image surface and supplies the shapes, gradients, blurred shadows, glossy fills
 * and outlined text that pictures are composed from. Shape helpers only add to the current path,
 * and gradient helpers only set the source, so the caller decides when to fill or stroke. Shadows
 * are rendered on a temporary surface in device pixels, blurred there and painted back, while text
 * is turned into an outline by Pango and then drawn like other paths. Coordinates are picture
 * units with y down; the density scale set by the constructor maps them to pixels.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace artgen {

// The surface has width * density by height * density pixels, with a density below 1 raised to 1.
// A 100 x 50 picture at density 2 thus has 200 x 100 pixels.
Canvas::Canvas(int width, int height, int density)
    : width_(width),
      height_(height),
      density_(std::max(1, density)),
      surface_(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * density_, height * density_)),
      cr_(cairo_create(surface_)) {
    // Cairo reports a failed creation through an error surface, not a null pointer, so the status
    // has to be asked for.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " picture");
    // From here on callers draw in picture units, and the same drawing code serves each density.
    cairo_scale(cr_, density_, density_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Appends a closed rectangle with rounded corners. The radius is held between 0 and half the
// shorter side, or opposite corners would overlap: 20 x 10 with radius 8 is drawn with 5.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    constexpr double kPi = std::numbers::pi;
    // Starting a new sub-path stops cairo_arc from drawing a line from the previous point; the
    // arcs that follow are joined to each other by straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

// Appends a star by walking 2 * points vertices that alternate between the outer and inner radius.
// With rotation 0 the first tip points straight up; five points give ten vertices 36 degrees
// apart.
void star(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Sets a source that runs from top at y0 to bottom at y1, in the user space current at the call.
// Beyond the two ends cairo continues the end colours.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference, so dropping this one leaves the source usable.
    cairo_pattern_destroy(p);
}

void radialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer,
                    double innerAlpha, double outerAlpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

namespace {

// Box passes over premultiplied channels, the window clipped at the edges. Rows and columns are
// both walked row by row (columns keep one running sum per column), which keeps the memory
// access in order: the shadows of the dense pictures are most of the generator's time.
void boxRows(std::uint8_t* data, int w, int h, int stride, int radius) {
    // The divisor stays the full window even at the edges, so pixels outside count as transparent.
    // With radius 2, the first pixel of an opaque row sums three values of 255 and becomes 765 / 5
    // = 153.
    const int window = 2 * radius + 1;
    // The row is overwritten as it is averaged, while the running sum still needs its old values,
    // so they are read from a copy.
    std::vector<std::uint8_t> src(static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::copy(row, row + src.size(), src.begin());
        int acc[4] = {0, 0, 0, 0};
        // Primes the sums with the right half of the window around pixel 0, cut short when the row
        // is narrower than the radius.
        for (int i = 0; i <= std::min(radius, w - 1); ++i)
            for (int ch = 0; ch < 4; ++ch) acc[ch] += src[static_cast<std::size_t>(i) * 4 + ch];
        for (int i = 0; i < w; ++i) {
            // The sums slide one pixel: at i = 5 with radius 2, pixel 3 leaves and pixel 8 enters,
            // ready for i = 6. Each pixel therefore costs the same at any radius.
            const int out = i - radius, in = i + radius + 1;
            for (int ch = 0; ch < 4; ++ch) {
                row[i * 4 + ch] = static_cast<std::uint8_t>((acc[ch] + window / 2) / window);
                if (out >= 0) acc[ch] -= src[static_cast<std::size_t>(out) * 4 + ch];
                if (in < w) acc[ch] += src[static_cast<std::size_t>(in) * 4 + ch];
            }
        }
    }
}

// The same average taken vertically. The whole image is copied because rows above the current one
// are already overwritten when they have to leave the sums.
void boxColumns(std::uint8_t* data, int w, int h, int stride, int radius) {
    const int window = 2 * radius + 1;
    const std::size_t n = static_cast<std::size_t>(w) * 4;
    const std::vector<std::uint8_t> src(data, data + static_cast<std::ptrdiff_t>(h) * stride);
    auto line = [&](int y) { return src.data() + static_cast<std::ptrdiff_t>(y) * stride; };
    std::vector<int> acc(n, 0);
    for (int y = 0; y <= std::min(radius, h - 1); ++y)
        for (std::size_t k = 0; k < n; ++k) acc[k] += line(y)[k];
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::size_t k = 0; k < n; ++k)
            row[k] = static_cast<std::uint8_t>((acc[k] + window / 2) / window);
        // The sums move down by one row after it is written: the topmost row of the window leaves
        // and the next one below enters, each only if it lies inside the image.
        if (const int out = y - radius; out >= 0)
            for (std::size_t k = 0; k < n; ++k) acc[k] -= line(out)[k];
        if (const int in = y + radius + 1; in < h)
            for (std::size_t k = 0; k < n; ++k) acc[k] += line(in)[k];
    }
}

}  // namespace

// Blurs in place; three box passes in each direction come close to a Gaussian. A radius of 0 or
// less leaves the surface untouched.
void blur(cairo_surface_t* surface, int radius, int density) {
    if (radius <= 0) return;
    // Cairo needs a flush before its pixels are touched directly, and the mark_dirty at the end
    // tells it to drop what it has cached.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The box radius is half the blur radius, at least 1, converted to pixels: radius 5 at density
    // 2 gives 2 * 2 = 4.
    const int r = std::max(1, radius / 2) * std::max(1, density);
    for (int pass = 0; pass < 3; ++pass) {
        boxRows(data, w, h, stride, r);
        boxColumns(data, w, h, stride, r);
    }
    cairo_surface_mark_dirty(surface);
}

// Renders the shape on a surface just large enough for it and its blur, then paints that under the
// caller's clip. The path function runs twice, once to measure and once to draw, so it must give
// the same shape both times. The context's current path is discarded.
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, int radius, double alpha,
                Rgb colour, double strokeWidth) {
    cairo_t* cr = c.cr();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_new_path(cr);
    path(cr);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    // A stroke reaches beyond the path, so the measured box grows by the stroke width on each
    // side.
    x1 -= strokeWidth, y1 -= strokeWidth, x2 += strokeWidth, y2 += strokeWidth;
    // All four corners are transformed, since under a rotation the extremes in pixels need not
    // come from the two measured corners.
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double bx1 = 1e9, by1 = 1e9, bx2 = -1e9, by2 = -1e9;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        bx1 = std::min(bx1, xs[i]), by1 = std::min(by1, ys[i]);
        bx2 = std::max(bx2, xs[i]), by2 = std::max(by2, ys[i]);
    }
    // Blur and offset are in units of the picture; the work below is in pixels.
    dx *= c.density(), dy *= c.density();
    // Room for the blur to fade out before the surface ends. Radius 5 at density 2 gives 22
    // pixels, and three passes with a box radius of 4 spread by 12.
    const int margin = radius * 2 * c.density() + 2;
    const int ox = static_cast<int>(std::floor(bx1)) - margin;
    const int oy = static_cast<int>(std::floor(by1)) - margin;
    const int w = static_cast<int>(std::ceil(bx2)) + margin - ox;
    const int h = static_cast<int>(std::ceil(by2)) + margin - oy;
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* t = cairo_create(tmp);
    // The order matters: the caller's matrix acts on the points first and the shift by (-ox, -oy)
    // then acts in pixels, which puts the shape inside the small surface.
    cairo_translate(t, -ox, -oy);
    cairo_transform(t, &m);
    path(t);
    setColour(t, colour, alpha);
    if (strokeWidth > 0) {
        cairo_set_line_width(t, strokeWidth);
        cairo_set_line_cap(t, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(t);
    } else {
        cairo_fill(t);
    }
    cairo_destroy(t);
    blur(tmp, radius, c.density());
    cairo_save(cr);
    // The temporary surface is already in pixels, so the caller's matrix must not apply again. It
    // also keeps the offset in a fixed direction when the shape itself is turned.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp, ox + dx, oy + dy);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tmp);
}

// A shadow without offset spreads evenly around the shape, which reads as light when the colour is
// bright.
void glow(Canvas& c, const PathFn& path, int radius, double alpha, Rgb colour) {
    softShadow(c, path, 0, 0, radius, alpha, colour);
}

// Fills the shape with a gradient, lays a highlight over it and strokes the rim last. The path
// function is called again for the rim, because clipping consumes the first path.
void glossyFill(cairo_t* cr, const PathFn& path, double y0, double y1, Rgb top, Rgb bottom, Rgb rim,
                double rimWidth) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    verticalGradient(cr, y0, y1, top, bottom);
    cairo_fill_preserve(cr);
    // Confines the highlight, which is painted over the whole clip area, to the shape.
    cairo_clip(cr);
    // A bright cap over the upper part, fading out towards the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The clip must be gone before the rim is stroked, or the outer half of the line would be cut
    // off.
    cairo_restore(cr);
    if (rimWidth > 0) {
        cairo_new_path(cr);
        path(cr);
        setColour(cr, rim);
        cairo_set_line_width(cr, rimWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

namespace {

// Builds a layout whose metrics are free of hinting; the caller owns it and releases it with
// g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& s) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    // Exact advances rather than whole pixels: the outline may be drawn at any scale.
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout), FALSE);
    // A layout caches what it derives from its context, so it has to be told that the context was
    // altered.
    pango_layout_context_changed(layout);
    cairo_font_options_destroy(fo);
    PangoFontDescription* desc = pango_font_description_from_string(s.font.c_str());
    // An absolute size is in device units instead of points, so the result does not depend on a
    // resolution setting.
    pango_font_description_set_absolute_size(desc, s.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (s.lineSpacing != 0)
        pango_layout_set_spacing(layout, static_cast<int>(s.lineSpacing * PANGO_SCALE));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// The outline of text laid out in a space of its own (no transform, so no hinting or
// rounding follows whatever transform it is drawn with), its ink box centred on the origin.
cairo_path_t* textOutline(const std::string& text, const TextStyle& s, double* inkW, double* inkH) {
    // Unbounded, so that no glyph is left out for lying outside a surface.
    cairo_surface_t* tmp = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(tmp);
    PangoLayout* layout = makeLayout(cr, text, s);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Shifts the centre of the ink box to the origin: ink starting at x = 3 and 40 wide is moved
    // left by 23.
    cairo_translate(cr, -(ink.x + ink.width / 2.0), -(ink.y + ink.height / 2.0));
    pango_cairo_layout_path(cr, layout);
    // Cairo keeps path points in device space, so resetting the matrix before the copy leaves the
    // centring shift in the copied coordinates.
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    *inkW = ink.width;
    *inkH = ink.height;
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(tmp);
    return path;
}

// Moves the origin to (cx, cy), shrinking the words to the style's width; returns the scale.
double placeText(cairo_t* cr, double inkW, double cx, double cy, const TextStyle& s) {
    // The outlines count towards the width. Ink of 200 with outlines of 6 and 4 is 220 wide, so a
    // maxWidth of 110 gives a scale of 0.5. Words that fit are not enlarged, and a maxWidth of 0
    // sets no limit.
    const double full = inkW + 2 * (s.outline + s.outerOutline);
    const double scale = s.maxWidth > 0 && full > s.maxWidth ? s.maxWidth / full : 1;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    return scale;
}

}  // namespace

// Gives the ink size before outlines and before any shrinking to maxWidth; the outline itself is
// released at once.
void measureText(const std::string& text, const TextStyle& s, double* w, double* h) {
    cairo_path_destroy(textOutline(text, s, w, h));
}

// Leaves the words as the current path, replacing what was there, for the caller to fill, stroke
// or clip. Outline widths still count in the fit, so the letters coincide with those drawText
// fills.
void textPath(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& s) {
    cairo_t* cr = c.cr();
    double w, h;
    cairo_path_t* path = textOutline(text, s, &w, &h);
    cairo_save(cr);
    placeText(cr, w, cx, cy, s);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_restore(cr);  // the path stays, in device space
    cairo_path_destroy(path);
}

// Paints from back to front: shadow, outer outline, outline, then the letters, each layer covering
// the inner part of the one before.
double drawText(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& s) {
    cairo_t* cr = c.cr();
    double w, h;
    cairo_path_t* path = textOutline(text, s, &w, &h);
    cairo_save(cr);
    const double scale = placeText(cr, w, cx, cy, s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Strokes are centred on the letter's edge, so callers pass twice the wanted reach. With
    // outline 4 and outerOutline 2, a 12-wide stroke reaches 6 outwards and the 8-wide one above
    // it reaches 4, leaving a ring of 2.
    auto stroke = [&](double width, Rgb colour, double alpha) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        setColour(cr, colour, alpha);
        cairo_set_line_width(cr, width);
        cairo_stroke_preserve(cr);
        if (alpha < 1) cairo_fill(cr);  // a shadow is solid inside too
        cairo_new_path(cr);
    };
    if (s.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, s.shadow);
        stroke(2 * (s.outline + s.outerOutline), kBlack, 0.35);
        cairo_restore(cr);
    }
    if (s.outerOutline > 0) stroke(2 * (s.outline + s.outerOutline), s.outerOutlineColour, 1);
    if (s.outline > 0) stroke(2 * s.outline, s.outlineColour, 1);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    // The outline is centred on the origin, so -h / 2 to h / 2 spans the ink from top to bottom.
    if (s.gradient)
        verticalGradient(cr, -h / 2, h / 2, s.fill, s.fillBottom);
    else
        setColour(cr, s.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(path);
    // The width taken up after shrinking, outlines included, so a caller can place something
    // beside the words.
    return (w + 2 * (s.outline + s.outerOutline)) * scale;
}

// Loads each face and compares family names, because Pango silently substitutes another font for
// one it lacks and the pictures would then change without an error.
void checkFonts() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* ctx = pango_font_map_create_context(map);
    for (const char* face : {kDisplayFont, kRoundFont, kPlainFont}) {
        PangoFontDescription* want = pango_font_description_from_string(face);
        PangoFont* font = pango_font_map_load_font(map, ctx, want);
        // Stays empty when no font could be loaded at all, which fails the comparison below as
        // well.
        std::string family;
        if (font) {
            PangoFontDescription* got = pango_font_describe(font);
            // The returned name belongs to the description, so it is copied into the string before
            // that is freed.
            family = pango_font_description_get_family(got);
            pango_font_description_free(got);
            g_object_unref(font);
        }
        const std::string wanted = pango_font_description_get_family(want);
        pango_font_description_free(want);
        if (family != wanted)
            throw std::runtime_error("font \"" + std::string(face) + "\" is not installed (got \"" +
                                     family + "\"); run scripts/deps");
    }
    g_object_unref(ctx);
}

}  // namespace artgen
