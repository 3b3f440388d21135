// Words on pictures: drawn whole and evenly spaced whatever transform they are drawn under,
// and shrunk to the width they are given.
#include <numbers>

#include "canvas.h"
#include "test_support.h"

namespace artgen::test {
namespace {

// The columns a canvas has painted, from the first to the last.
std::pair<int, int> paintedColumns(Canvas& c) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    int first = c.width(), last = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (data[y * stride + x * 4 + 3] != 0)
                first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

TEST(Words, AreDrawnWholeUnderAnyTransform) {
    struct Case {
        const char* text;
        double sx, sy, degrees;
    };
    const Case cases[] = {
        {"Hi", 1, 1, 0},
        {"a line of words far wider than a short label ever is, to the very last one", 1, 1, 0},
        {"a line of words far wider than a short label ever is, to the very last one", 0.586, 0.78,
         0},
        {"turned over, as the names of the far seats are", 1, 1, 180},
    };
    for (const Case& k : cases) {
        TextStyle s;
        s.font = kPlainFont;
        s.size = 16;
        double w = 0, h = 0;
        measureText(k.text, s, &w, &h);
        Canvas c(1400, 200);
        cairo_translate(c.cr(), 700, 100);
        cairo_rotate(c.cr(), k.degrees * std::numbers::pi / 180);
        cairo_scale(c.cr(), k.sx, k.sy);
        drawText(c, k.text, 0, 0, s);
        const auto [first, last] = paintedColumns(c);
        // The ink spans the measured width, scaled, give or take antialiasing.
        EXPECT_NEAR(last - first + 1, w * k.sx, 3) << k.text;
        EXPECT_NEAR((first + last) / 2.0, 700, 3) << k.text;
    }
}

TEST(Words, ShrinkToTheirWidth) {
    TextStyle s;
    s.font = kRoundFont;
    s.size = 40;
    s.outline = 3;
    for (double maxWidth : {0.0, 120.0, 400.0}) {
        s.maxWidth = maxWidth;
        Canvas c(1000, 120);
        const double used = drawText(c, "SNAKES & LADDERS", 500, 60, s);
        const auto [first, last] = paintedColumns(c);
        if (maxWidth > 0) {
            EXPECT_LE(used, maxWidth + 0.01);
        }
        EXPECT_NEAR(last - first + 1, used, 3) << maxWidth;
    }
}

}  // namespace
}  // namespace artgen::test
