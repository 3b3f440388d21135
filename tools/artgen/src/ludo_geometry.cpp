/*
 * Works out tiles, yards, finish polygon, wedges and outline from the points in a board's table.
 * ludoGeometry() sets the pad radii first, because freeBoard() builds on them, then hands over to
 * gridBoard() if the track fits a 15 x 15 grid and to freeBoard() otherwise; both fill the same
 * LudoGeometry. Table points have y growing upwards: freeBoard() converts them at once with
 * toPx(), while gridBoard() computes in table coordinates and flips only its results. Seats are
 * numbered from 1 and index the per-seat arrays directly.
 */
#include "ludo_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

constexpr double kPi = std::numbers::pi;

double dist(Px a, Px b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distinct values, merged when closer than tol.
std::vector<double> clusters(std::vector<double> v, double tol) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    // Compares with the last value kept, not with the previous input, so a chain of close values
    // can't merge without end. With tol 1, the values 10, 10.4, 10.9 and 11.2 give 10 and 11.2.
    for (double x : v)
        if (out.empty() || x - out.back() > tol) out.push_back(x);
    return out;
}

// Returns an index; on a tie the lower one wins.
std::size_t nearest(const std::vector<double>& v, double x) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        if (std::abs(v[i] - x) < std::abs(v[best] - x)) best = i;
    return best;
}

// Turns n cell centres into n + 1 borders, so cell i lies between e[i] and e[i + 1]. Inner borders
// are midpoints and the outer two extend by half the end spacing: 100, 140, 180 give 80, 120, 160,
// 200. Needs at least two centres.
std::vector<double> edges(const std::vector<double>& c) {
    std::vector<double> e;
    e.push_back(c[0] - (c[1] - c[0]) / 2);
    for (std::size_t i = 1; i < c.size(); ++i) e.push_back((c[i - 1] + c[i]) / 2);
    e.push_back(c.back() + (c.back() - c[c.size() - 2]) / 2);
    return e;
}

Px centroid(const std::vector<Point>& pts) {
    Px c;
    for (const Point& p : pts) {
        const Px q = toPx(p);
        c.x += q.x / static_cast<double>(pts.size());
        c.y += q.y / static_cast<double>(pts.size());
    }
    return c;
}

// With fewer than two points the result stays 1e9, and the caps in ludoGeometry() then decide the
// pad size.
double minSpacing(const std::vector<Point>& pts) {
    double best = 1e9;
    for (std::size_t i = 0; i < pts.size(); ++i)
        for (std::size_t j = i + 1; j < pts.size(); ++j)
            best = std::min(best, dist(toPx(pts[i]), toPx(pts[j])));
    return best;
}

// Rotates the four half-extents by the tile's angle and appends them without clearing out, so one
// vector can gather many tiles.
void tileCorners(const Tile& t, std::vector<Px>& out) {
    const double c = std::cos(t.angle), s = std::sin(t.angle);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            const double dx = sx * t.w / 2, dy = sy * t.h / 2;
            out.push_back({t.centre.x + dx * c - dy * s, t.centre.y + dx * s + dy * c});
        }
}

// The orientation of a square, folded into [0, pi/2).
double squareAngle(double a) {
    // fmod keeps the sign of its input, so a negative remainder needs one more quarter turn: -0.2
    // becomes about 1.37.
    a = std::fmod(a, kPi / 2);
    return a < 0 ? a + kPi / 2 : a;
}

// A square looks the same after a quarter turn, so a plain mean would be wrong: 5 and 85 degrees
// are only 10 apart. Multiplying by four turns the quarter into a full circle, where 20 and 340
// degrees average to 0, and dividing by four brings the angle back.
double meanSquareAngle(double a, double b) {
    return squareAngle(
        std::atan2(std::sin(4 * a) + std::sin(4 * b), std::cos(4 * a) + std::cos(4 * b)) / 4);
}

void gridBoard(const LudoTable& t, LudoGeometry& g) {
    std::vector<double> xs, ys;
    auto add = [&](Point p) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    };
    for (const Point& p : t.cells) add(p);
    for (int s = 1; s <= t.seats; ++s)
        for (const Point& p : t.homeColumn[static_cast<std::size_t>(s)]) add(p);
    // Track and home columns together give the grid lines, since the track alone needn't touch
    // every column and row.
    const std::vector<double> cx = clusters(xs, 1.0), cy = clusters(ys, 1.0);
    const std::vector<double> ex = edges(cx), ey = edges(cy);
    g.gap = 4.5;
    auto rectTile = [&](double x0, double x1, double y0, double y1) {
        // Design y grows upwards; the picture row of y1 is the tile's top.
        return Tile{{(x0 + x1) / 2, 1024.0 - (y0 + y1) / 2}, 0, x1 - x0 - g.gap, y1 - y0 - g.gap};
    };
    auto cellTile = [&](Point p) {
        // Snapping to the nearest column and row absorbs small offsets in the table and makes
        // neighbouring tiles share a border.
        const std::size_t i = nearest(cx, p.x), j = nearest(cy, p.y);
        return rectTile(ex[i], ex[i + 1], ey[j], ey[j + 1]);
    };
    for (const Point& p : t.cells) g.track.push_back(cellTile(p));
    // With 15 columns mid is 7 and the arm covers columns 6 to 8, from ex[6] to ex[9]. Yards on
    // the left then run from ex[0] to ex[6], those on the right from ex[9] to ex[15].
    const std::size_t mid = cx.size() / 2;  // the middle column; the arms are three wide
    for (int s = 1; s <= t.seats; ++s) {
        const auto i = static_cast<std::size_t>(s);
        for (const Point& p : t.homeColumn[i]) g.column[i].push_back(cellTile(p));
        double sx = 0, sy = 0;
        // Dividing by 4 takes each seat to have four slots. The mean is compared in table
        // coordinates, so low means the bottom of the picture.
        for (const Point& p : t.yardSlot[i]) sx += p.x / 4, sy += p.y / 4;
        const bool left = sx < cx[mid], low = sy < cy[mid];
        const double x0 = left ? ex[0] : ex[mid + 2], x1 = left ? ex[mid - 1] : ex.back();
        const double y0 = low ? ey[0] : ey[mid + 2], y1 = low ? ey[mid - 1] : ey.back();
        Yard& y = g.yard[i];
        y.centre = centroid(t.yardSlot[i]);
        y.x = x0 + g.gap / 2;
        y.w = x1 - x0 - g.gap;
        y.y = 1024.0 - y1 + g.gap / 2;
        y.h = y1 - y0 - g.gap;
    }
    const double fx0 = ex[mid - 1] + g.gap / 2, fx1 = ex[mid + 2] - g.gap / 2;
    const double fy0 = 1024.0 - ey[mid + 2] + g.gap / 2, fy1 = 1024.0 - ey[mid - 1] - g.gap / 2;
    // Starts at the lower left and goes up, so consecutive corners bound the left, top, right and
    // bottom sides in turn. ludoGeometry() makes one triangle from each of these pairs.
    g.finishArea = {{fx0, fy1}, {fx0, fy0}, {fx1, fy0}, {fx1, fy1}};
    g.centre = {(fx0 + fx1) / 2, (fy0 + fy1) / 2};
    g.outline = {{ex[0], 1024.0 - ey[0]},
                 {ex[0], 1024.0 - ey.back()},
                 {ex.back(), 1024.0 - ey.back()},
                 {ex.back(), 1024.0 - ey[0]}};
}

// The order matters: tiles come first, yards shrink to keep clear of them, the finish area is
// limited by the track, and the outline wraps tiles and yards.
void freeBoard(const LudoTable& t, LudoGeometry& g) {
    g.gap = 4;
    std::vector<Px> all;
    for (const Point& p : t.cells) all.push_back(toPx(p));
    for (int s = 1; s <= t.seats; ++s)
        for (const Point& p : t.homeColumn[static_cast<std::size_t>(s)]) all.push_back(toPx(p));
    auto nearestOther = [&](Px p) {
        double best = 1e9;
        // The 0.5 threshold leaves out the point itself, which is in the list too and would make
        // every distance 0.
        for (Px q : all)
            if (dist(p, q) > 0.5) best = std::min(best, dist(p, q));
        return best;
    };
    const int n = t.track;
    for (int i = 0; i < n; ++i) {
        const Px p = toPx(t.cells[static_cast<std::size_t>(i)]);
        // The track is a closed ring, so the cell before the first is the last one.
        const Px prev = toPx(t.cells[static_cast<std::size_t>((i + n - 1) % n)]);
        const Px next = toPx(t.cells[static_cast<std::size_t>((i + 1) % n)]);
        const double dp = dist(p, prev), dn = dist(p, next);
        const double ap = std::atan2(p.y - prev.y, p.x - prev.x),
                     an = std::atan2(next.y - p.y, next.x - p.x);
        // Along the arm, the nearer neighbour shows the way; a corner jump is the longer one.
        double angle = dp < dn ? ap : an;
        // Distances within 15 percent of each other show no corner jump, so both directions count.
        // With dp 30, a dn of 33 differs by 3, under the limit of 4.5, and gives the mean; a dn of
        // 40 leaves the angle towards the previous cell.
        if (std::abs(dp - dn) < 0.15 * std::min(dp, dn)) angle = meanSquareAngle(ap, an);
        // Sized by the closest neighbour of any kind, so a bend or a passing home column shrinks
        // the tile. At a distance of 40 the side is 36 - 1.6 = 34.4.
        const double size = 0.9 * std::min({dp, dn, nearestOther(p)}) - g.gap * 0.4;
        g.track.push_back({p, squareAngle(angle), size, size});
    }
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const std::vector<Point>& col = t.homeColumn[si];
        for (std::size_t k = 0; k < col.size(); ++k) {
            const Px p = toPx(col[k]);
            // The direction runs from the step before to the step after. At either end the step
            // itself replaces the missing one; a column of one step gets angle 0.
            const Px a = toPx(col[k == 0 ? 0 : k - 1]),
                     b = toPx(col[k + 1 < col.size() ? k + 1 : k]);
            const double angle = std::atan2(b.y - a.y, b.x - a.x);
            const double size = 0.9 * nearestOther(p) - g.gap * 0.4;
            g.column[si].push_back({p, squareAngle(angle), size, size});
        }
    }
    std::vector<Tile> tiles = g.track;
    for (int s = 1; s <= t.seats; ++s)
        tiles.insert(tiles.end(), g.column[static_cast<std::size_t>(s)].begin(),
                     g.column[static_cast<std::size_t>(s)].end());
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        Yard& y = g.yard[si];
        y.round = true;
        y.centre = centroid(t.yardSlot[si]);
        double far = 0;
        for (const Point& p : t.yardSlot[si]) far = std::max(far, dist(y.centre, toPx(p)));
        y.radius = far + g.padRadius + 14;
        // The radius starts large enough for the farthest slot's pad plus a margin, then shrinks
        // until it clears each tile. The factor 0.62 lies between a square's half side, 0.5, and
        // its half diagonal, about 0.71.
        for (const Tile& tile : tiles)
            y.radius = std::min(y.radius, dist(y.centre, tile.centre) - 0.62 * tile.w - g.gap);
    }
    // The finish area: a polygon whose sides face each seat's finishing spots.
    g.centre = toPx(t.centreDice);
    struct Face {
        double angle;
        Px normal;
        int seat;
    };
    std::vector<Face> faces;
    double apothem = 0;
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const Px f = centroid(t.finishSpot[si]);
        // The division below needs a seat's finishing spots to be centred somewhere other than the
        // board's centre.
        const double len = dist(f, g.centre);
        const Px nrm{(f.x - g.centre.x) / len, (f.y - g.centre.y) / len};
        for (const Point& p : t.finishSpot[si]) {
            const Px q = toPx(p);
            // The apothem is the farthest reach of any spot along its own seat's normal. One value
            // serves all faces, so every side lies equally far from the centre.
            apothem = std::max(apothem, (q.x - g.centre.x) * nrm.x + (q.y - g.centre.y) * nrm.y);
        }
        faces.push_back({std::atan2(nrm.y, nrm.x), nrm, s});
    }
    apothem += g.finishPadRadius + 9;
    // Sorting by angle makes list neighbours into neighbours round the centre, so corner i lies
    // between faces i and i + 1.
    std::sort(faces.begin(), faces.end(),
              [](const Face& a, const Face& b) { return a.angle < b.angle; });
    const std::size_t m = faces.size();
    std::vector<Px> corners;
    for (std::size_t i = 0; i < m; ++i) {
        const Face& a = faces[i];
        const Face& b = faces[(i + 1) % m];
        // Solve n_a . d = apothem and n_b . d = apothem for the corner offset d.
        const double det = a.normal.x * b.normal.y - a.normal.y * b.normal.x;
        // Cramer's rule; det is the sine of the angle between the normals, so adjacent faces must
        // not be parallel. Normals (1, 0) and (0, 1) give det 1 and the corner offset (apothem,
        // apothem).
        const Px d{apothem * (b.normal.y - a.normal.y) / det,
                   apothem * (a.normal.x - b.normal.x) / det};
        corners.push_back({g.centre.x + d.x, g.centre.y + d.y});
    }
    // Corners that would reach in between the arms are cut off short of the track, though
    // never so short that a finishing spot's pad sticks out (the tiles lie over the rest).
    double reach = 1e9, pads = 0;
    for (const Tile& tile : g.track)
        reach = std::min(reach, dist(g.centre, tile.centre) - 0.55 * tile.w - g.gap);
    for (int s = 1; s <= t.seats; ++s)
        for (const Point& p : t.finishSpot[static_cast<std::size_t>(s)])
            pads = std::max(pads, dist(g.centre, toPx(p)) + g.finishPadRadius);
    reach = std::max(reach, pads + 5);
    // For corner i, cutOnEdge lies on the side of face i, cutOnNext on the side of face i + 1, and
    // cutMiddle halfway between them.
    std::vector<Px> cutOnEdge(m), cutOnNext(m), cutMiddle(m);
    auto onCircle = [&](Px from, Px to) {
        // The point of the segment from..to at distance reach from the centre, nearest to.
        const double dx = to.x - from.x, dy = to.y - from.y, fx = from.x - g.centre.x,
                     fy = from.y - g.centre.y;
        const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy),
                     c = fx * fx + fy * fy - reach * reach;
        // The larger root is the crossing nearer to the end of the segment. Clamping the
        // discriminant at 0 keeps the square root from giving NaN if the line misses the circle.
        const double u = (-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a);
        return Px{from.x + u * dx, from.y + u * dy};
    };
    for (std::size_t i = 0; i < m; ++i) {
        const Px corner = corners[i];
        if (dist(corner, g.centre) <= reach) {
            cutOnEdge[i] = cutOnNext[i] = cutMiddle[i] = corner;
            continue;
        }
        cutOnEdge[i] = onCircle(corners[(i + m - 1) % m], corner);
        cutOnNext[i] = onCircle(corners[(i + 1) % m], corner);
        cutMiddle[i] = {(cutOnEdge[i].x + cutOnNext[i].x) / 2,
                        (cutOnEdge[i].y + cutOnNext[i].y) / 2};
    }
    for (std::size_t i = 0; i < m; ++i) {
        g.finishArea.push_back(cutOnEdge[i]);
        // An uncut corner has both points in one place and enters the polygon once; a cut corner
        // adds a short extra side.
        if (dist(cutOnEdge[i], cutOnNext[i]) > 0.01) g.finishArea.push_back(cutOnNext[i]);
    }
    // Face i runs from corner i - 1 to corner i.
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t prev = (i + m - 1) % m;
        // Adjacent wedges share the centre and a cutMiddle point, so they meet along one line with
        // neither gap nor overlap. There are five points each time, and some coincide at uncut
        // corners.
        g.wedge[static_cast<std::size_t>(faces[i].seat)] = {
            g.centre, cutMiddle[prev], cutOnNext[prev], cutOnEdge[i], cutMiddle[i]};
    }
    std::vector<Px> hull;
    for (const Tile& tile : tiles) tileCorners(tile, hull);
    for (int s = 1; s <= t.seats; ++s) {
        const Yard& y = g.yard[static_cast<std::size_t>(s)];
        // Points 15 degrees apart stand for the circle; between them the straight edge runs at
        // most about 0.9 percent of the radius inside it.
        for (int k = 0; k < 24; ++k)
            hull.push_back({y.centre.x + y.radius * std::cos(k * kPi / 12),
                            y.centre.y + y.radius * std::sin(k * kPi / 12)});
    }
    g.outline = convexHull(hull);
}

}  // namespace

// Monotone chain: one pass over the sorted points builds one side of the hull, the reverse pass
// the other. Needs at least one point, because each pass ends by removing one.
std::vector<Px> convexHull(std::vector<Px> p) {
    std::sort(p.begin(), p.end(),
              [](Px a, Px b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Px o, Px a, Px b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Px> h;
    for (int pass = 0; pass < 2; ++pass) {
        // Marks where this pass begins, so the second pass can't pop points that the first has
        // settled.
        const std::size_t start = h.size();
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Popping on a cross product of 0 also drops duplicates and points along a straight
            // edge: of (0, 0), (1, 0), (2, 0) the middle one goes.
            const Px q = pass == 0 ? p[i] : p[p.size() - 1 - i];
            while (h.size() >= start + 2 && cross(h[h.size() - 2], h.back(), q) <= 0) h.pop_back();
            h.push_back(q);
        }
        // The last point of a pass is the first of the next, so it is removed to keep it from
        // appearing twice.
        h.pop_back();
    }
    return h;
}

LudoGeometry ludoGeometry(const LudoTable& t) {
    LudoGeometry g;
    double slotSpacing = 1e9, finishSpacing = 1e9;
    for (int s = 1; s <= t.seats; ++s) {
        slotSpacing = std::min(slotSpacing, minSpacing(t.yardSlot[static_cast<std::size_t>(s)]));
        finishSpacing =
            std::min(finishSpacing, minSpacing(t.finishSpot[static_cast<std::size_t>(s)]));
    }
    // A factor under one half keeps the pads of neighbouring slots apart. A spacing of 50 gives
    // 21; a spacing of 60 would give 25.2 and is capped at 22.
    g.padRadius = std::min(0.42 * slotSpacing, 22.0);
    g.finishPadRadius = std::min(0.45 * finishSpacing, 12.0);
    std::vector<double> xs, ys;
    for (const Point& p : t.cells) xs.push_back(p.x), ys.push_back(p.y);
    // Only the track decides: on a board laid out freely its cells take more than 15 distinct x or
    // y values.
    const bool grid = clusters(xs, 1.0).size() <= 15 && clusters(ys, 1.0).size() <= 15;
    g.grid = grid;
    if (grid)
        gridBoard(t, g);
    else
        freeBoard(t, g);
    if (grid) {
        // The four triangles meet in the middle; each belongs to the seat whose spots it holds.
        const std::vector<Px>& c = g.finishArea;
        // Runs after gridBoard() because it needs the finish square; freeBoard() sets its own
        // wedges. Each side goes to the seat whose finishing spots are centred closest to the
        // side's midpoint.
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Px a = c[i], b = c[(i + 1) % c.size()];
            const Px mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
            int best = 1;
            double bestD = 1e9;
            for (int s = 1; s <= t.seats; ++s) {
                const double d = dist(mid, centroid(t.finishSpot[static_cast<std::size_t>(s)]));
                if (d < bestD) bestD = d, best = s;
            }
            g.wedge[static_cast<std::size_t>(best)] = {g.centre, a, b};
        }
    }
    return g;
}

}  // namespace artgen
