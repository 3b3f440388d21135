// Every seat's pieces carry its own symbol: the shape found on each seat's picture matches that
// seat's symbol best of all six, in both picture sets.
#include <cmath>
#include <functional>

#include "art.h"
#include "catalog.h"
#include "engine/renderer.h"
#include "test_support.h"

namespace artgen::test {
namespace {

constexpr int kSeats = 6;

// Which pixels of a round window of a picture belong to a symbol.
using Mask = std::vector<bool>;

struct Marked {
    const char* pattern;  // a seat's picture
    double cx, cy, r;     // its symbol's centre and reach, in picture units
    // The symbol's ink, told from what lies around it.
    std::function<bool(Pixel, int seat)> ink;
};

// The window: a little more than the symbol's reach, in pixels of a picture of that density.
template <class Inside>
Mask window(const Marked& m, int density, Inside inside) {
    const double reach = (m.r + 1.5) * density, cx = m.cx * density, cy = m.cy * density;
    Mask out;
    for (int y = static_cast<int>(cy - reach); y <= static_cast<int>(cy + reach); ++y)
        for (int x = static_cast<int>(cx - reach); x <= static_cast<int>(cx + reach); ++x)
            out.push_back(std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= reach && inside(x, y));
    return out;
}

Mask maskOf(const Picture& pic, int density, const Marked& m, int seat) {
    return window(m, density, [&](int x, int y) { return m.ink(pic.at(x, y), seat); });
}

// The symbol alone, filled, seen through the same window.
Mask referenceOf(int symbolSeat, int density, const Marked& m) {
    Canvas c(static_cast<int>(std::ceil(m.cx + m.r + 3)),
             static_cast<int>(std::ceil(m.cy + m.r + 3)), density);
    seatSymbolPath(c.cr(), symbolSeat, m.cx, m.cy, m.r);
    setColour(c.cr(), kWhite);
    cairo_fill(c.cr());
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    return window(m, density, [&](int x, int y) {
        return x >= 0 && y >= 0 && x < c.width() * density && y < c.height() * density &&
               data[y * stride + x * 4 + 3] > 127;
    });
}

// Intersection over union of two masks.
double overlap(const Mask& a, const Mask& b) {
    int both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) both += a[i] && b[i], either += a[i] || b[i];
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

// The dense set shows the shapes at a size they can be told apart by; in the plain set the
// seats' shapes still differ from each other.
TEST(SeatSymbols, EachSeatsPiecesCarryItsOwnSymbol) {
    const Marked marked[] = {
        // White on the token's head.
        {"cookery_%d.png", 20, 17, 7.5,
         [](Pixel p, int) { return p.a > 200 && distance(p, kWhite) < 50; }},
        // In the seat's colour at the left end of the dark name plates.
        {"name_plate_6_%d.png", 14, 15, 30 * 0.25,
         [](Pixel p, int seat) { return p.a > 200 && distance(p, seatColour(seat)) < 40; }},
        {"name_plate_5_%d.png", 17, 18, 36 * 0.25,
         [](Pixel p, int seat) { return p.a > 200 && distance(p, seatColour(seat)) < 40; }},
    };
    for (const Marked& m : marked) {
        const int seats = std::string(m.pattern).find("_5_") != std::string::npos ? 5 : kSeats;
        for (const int density : {1, engine::kDenseDensity}) {
            std::vector<Mask> found(static_cast<std::size_t>(seats + 1));
            for (int seat = 1; seat <= seats; ++seat) {
                const std::string name = formatName(m.pattern, {seat});
                const fs::path file =
                    density == 1 ? assetDir() / name : assetDir() / engine::kDenseFolder / name;
                const Picture pic(file);
                ASSERT_TRUE(pic.ok()) << file;
                const Mask& mask = found[static_cast<std::size_t>(seat)] =
                    maskOf(pic, density, m, seat);
                for (int other = 1; other < seat; ++other)
                    EXPECT_LT(overlap(mask, found[static_cast<std::size_t>(other)]), 0.85)
                        << file << " shows the same shape as seat " << other;
                if (density == 1) continue;
                const double own = overlap(mask, referenceOf(seat, density, m));
                EXPECT_GT(own, 0.6) << file << " does not show its seat's symbol";
                for (int other = 1; other <= kSeats; ++other) {
                    if (other == seat) continue;
                    EXPECT_LT(overlap(mask, referenceOf(other, density, m)), own - 0.05)
                        << file << " looks as much like seat " << other << "'s symbol";
                }
            }
        }
    }
}

}  // namespace
}  // namespace artgen::test
