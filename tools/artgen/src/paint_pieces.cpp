// Tokens, dice, crowns, seat panels and name plates.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art.h"
#include "painters.h"

namespace artgen {

namespace {

// Paints the game's pieces with cairo, laying each one down from back to front, so the order of
// the drawing calls decides what covers what. The painters read small integers from their
// arguments, such as a seat colour, an animation frame, a die value or a rank, and turn them into
// colours and shapes. A die goes through a fixed path: its value picks the neighbouring sides,
// these become six face values, and one routine projects the rotated cube and paints the faces
// turned to the viewer. Two further functions place a die or a token at a chosen point of a larger
// canvas.
constexpr double kPi = std::numbers::pi;

// The weights add up to 1, so a grey gives its own channel value. Full red gives 0.2126 and full
// yellow 0.9278, which is how dieLook tells a body that needs dark pips from one that needs white
// ones.
double luminance(Rgb c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

}  // namespace

// A pawn whose base disc is centred on the anchor (0.5, 0.22) and whose head reaches the
// marker at (20, 62) in the sprite's own space.
void paintToken(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const Rgb col = seatColour(a.at(0));
    const double w = c.width(), h = c.height();
    const double cx = w / 2;
    // The anchor is measured from the bottom while cairo's y runs down, hence 1 - 0.22. A 66 high
    // token has its foot at 51.48. drawTokenAt repeats this factor, so the two must change
    // together.
    const double footY = h * (1 - 0.22);
    const Rgb edge = darken(col, 0.45);

    softShadow(
        c,
        [&](cairo_t* t) {
            cairo_save(t);
            cairo_translate(t, cx, footY + 3);
            cairo_scale(t, 17, 5.5);
            circle(t, 0, 0, 1);
            cairo_restore(t);
        },
        0, 0, 4, 0.45);

    // Body and head form one path so that a single stroke outlines both. The lower curve has its
    // control points 9 below the foot, which brings the base down to footY + 6.75.
    auto silhouette = [&](cairo_t* t) {
        cairo_new_path(t);
        cairo_move_to(t, cx - 16.5, footY);
        cairo_curve_to(t, cx - 16.5, footY - 9, cx - 6, footY - 14, cx - 5.5, 28);
        cairo_line_to(t, cx + 5.5, 28);
        cairo_curve_to(t, cx + 6, footY - 14, cx + 16.5, footY - 9, cx + 16.5, footY);
        cairo_curve_to(t, cx + 16.5, footY + 9, cx - 16.5, footY + 9, cx - 16.5, footY);
        cairo_close_path(t);
        circle(t, cx, 16.5, 12);
    };
    // A dark outline all round keeps the token readable on any tile, yellow on white included.
    silhouette(cr);
    setColour(cr, edge, 0.9);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke straddles the path, and the fills below cover its inner half. About 1.2 of the
    // 2.4 stays visible outside the shape, so this has to come before the fills.
    cairo_stroke(cr);

    // Base disc and body, lit from the left.
    cairo_pattern_t* body = cairo_pattern_create_linear(cx - 16, 0, cx + 16, 0);
    const Rgb light = lighten(col, 0.35), dark = darken(col, 0.28);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.45, col.r, col.g, col.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    // The same outline as the body in the silhouette above, without the head. If one is changed
    // and not the other, the dark edge no longer follows the body.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16.5, footY);
    cairo_curve_to(cr, cx - 16.5, footY - 9, cx - 6, footY - 14, cx - 5.5, 28);
    cairo_line_to(cr, cx + 5.5, 28);
    cairo_curve_to(cr, cx + 6, footY - 14, cx + 16.5, footY - 9, cx + 16.5, footY);
    cairo_curve_to(cr, cx + 16.5, footY + 9, cx - 16.5, footY + 9, cx - 16.5, footY);
    cairo_close_path(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(body);
    // The rim of the base.
    cairo_save(cr);
    cairo_translate(cr, cx, footY);
    cairo_scale(cr, 16.5, 5);
    circle(cr, 0, 0, 1);
    // The scale that turns the unit circle into an ellipse is undone before the stroke. Otherwise
    // the pen would be stretched too, and the line would be far thicker at the sides than at the
    // front.
    cairo_restore(cr);
    setColour(cr, lighten(col, 0.25), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Collar.
    cairo_save(cr);
    cairo_translate(cr, cx, 29);
    cairo_scale(cr, 8.5, 3);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, darken(col, 0.15));
    cairo_fill(cr);
    // Head: a glossy ball.
    radialGradient(cr, cx - 4, 12, 15, lighten(col, 0.55), darken(col, 0.2));
    // The ball spans y 4.5 to 28.5 and the collar 26 to 32, so painting the ball later hides the
    // collar's upper edge and seats the head in it.
    circle(cr, cx, 16.5, 12);
    cairo_fill(cr);
    // Highlights.
    cairo_save(cr);
    cairo_translate(cr, cx - 4.5, 11);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 5, 3);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, kWhite, 0.85);
    cairo_fill(cr);
    // The fill before this has emptied the path, so the streak along the left flank starts afresh.
    cairo_move_to(cr, cx - 9, footY - 6);
    cairo_curve_to(cr, cx - 8, footY - 12, cx - 5, footY - 16, cx - 3.5, 31);
    setColour(cr, kWhite, 0.45);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The seat's symbol on the head, where it shows from above and on every tile.
    drawSeatSymbol(cr, a.at(0), cx, 17, 7.5, kWhite, darken(col, 0.55), 1.2);
}

// A twinkle over a movable token: three frames of a four-pointed sparkle.
void paintTokenStar(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int frame = a.at(0);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    // Frame 2 is the peak of the twinkle at 15.5, frame 1 the smallest at 10, and any other frame
    // gets 12.5.
    const double outer = frame == 1 ? 10 : frame == 2 ? 15.5 : 12.5;
    // A four-pointed star repeats every quarter turn, so an eighth of a turn puts its points
    // exactly where the gaps were.
    const double rot = frame == 3 ? kPi / 4 : 0;
    glow(
        c, [&](cairo_t* t) { circle(t, cx, cy, outer * 0.6); }, 8, 0.9, kGold);
    star(cr, cx, cy, 4, outer, outer * 0.3, rot);
    radialGradient(cr, cx, cy, outer, kWhite, hex(0xFFE082));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xFF8F00), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    circle(cr, cx, cy, outer * 0.18);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 operator*(double s, Vec3 v) {
    return {s * v.x, s * v.y, s * v.z};
}
double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Stored row by row and starting as the identity. Calling it multiplies the matrix by a column
// vector, so m[0] to m[2] give the new x.
struct Mat3 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 operator()(Vec3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
};

// The product applies b first and then a, so the order of the factors matters.
Mat3 operator*(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += a.m[static_cast<std::size_t>(i * 3 + k)] *
                     b.m[static_cast<std::size_t>(k * 3 + j)];
            r.m[static_cast<std::size_t>(i * 3 + j)] = s;
        }
    return r;
}

// Angles are in radians. The turn about x happens first, then y, then z, all about the fixed axes
// of the viewer.
Mat3 rotation(double ax, double ay, double az) {
    const double cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay),
                 cz = std::cos(az), sz = std::sin(az);
    const Mat3 rx{{1, 0, 0, 0, cx, -sx, 0, sx, cx}};
    const Mat3 ry{{cy, 0, sy, 0, 1, 0, -sy, 0, cy}};
    const Mat3 rz{{cz, -sz, 0, sz, cz, 0, 0, 0, 1}};
    return rz * ry * rx;
}

// Pip centres of a face value in face units (-1..1).
std::vector<std::pair<double, double>> pips(int value) {
    // On the front face the second coordinate runs down the picture, so a 2 has its pips at the
    // upper left and lower right.
    constexpr double o = 0.5;
    switch (value) {
        case 1:
            return {{0, 0}};
        case 2:
            return {{-o, -o}, {o, o}};
        case 3:
            return {{-o, -o}, {0, 0}, {o, o}};
        case 4:
            return {{-o, -o}, {o, -o}, {-o, o}, {o, o}};
        case 5:
            return {{-o, -o}, {o, -o}, {0, 0}, {-o, o}, {o, o}};
        // Six, and also any value outside 1 to 5.
        default:
            return {{-o, -o}, {o, -o}, {-o, 0}, {o, 0}, {-o, o}, {o, o}};
    }
}

struct DieLook {
    Rgb body, pip;
};

// Colour 0 is the ivory die with red pips; other colours take the seat's colour as the body and
// choose the pips for contrast.
DieLook dieLook(int colour) {
    if (colour == 0) return {hex(0xFFFDF5), hex(0xC62828)};
    const Rgb body = seatColour(colour);
    return {body, luminance(body) > 0.6 ? hex(0x4E342E) : kWhite};
}

// A rounded die seen through a rotation; faces[k] is the value on the face whose outward
// normal is +x, -x, +y, -y, +z, -z for k = 0..5 (z towards the viewer, y up).
void drawDie(Canvas& c, double cx, double cy, const Mat3& rot, const std::array<int, 6>& faces,
             const DieLook& look, double fit) {
    cairo_t* cr = c.cr();
    const std::array<Vec3, 6> normals = {Vec3{1, 0, 0},  Vec3{-1, 0, 0}, Vec3{0, 1, 0},
                                         Vec3{0, -1, 0}, Vec3{0, 0, 1},  Vec3{0, 0, -1}};
    // Face axes (u along the face's first axis, v its second), picked so pips read upright.
    const std::array<std::pair<Vec3, Vec3>, 6> axes = {
        std::pair{Vec3{0, 0, -1}, Vec3{0, -1, 0}}, std::pair{Vec3{0, 0, 1}, Vec3{0, -1, 0}},
        std::pair{Vec3{1, 0, 0}, Vec3{0, 0, -1}},  std::pair{Vec3{1, 0, 0}, Vec3{0, 0, 1}},
        std::pair{Vec3{1, 0, 0}, Vec3{0, -1, 0}},  std::pair{Vec3{-1, 0, 0}, Vec3{0, -1, 0}}};
    // Scale the cube so its outline fits the picture.
    double extent = 0;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                const Vec3 p = rot(Vec3{double(sx), double(sy), double(sz)});
                // The largest reach of any rotated corner, sideways or up and down. It is at least
                // 1 for any rotation, so the division below cannot meet a zero.
                extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
            }
    // h is half the cube's edge in canvas units. The tilt of paintDiceFace gives an extent of
    // about 1.24, so a fit of 40 leaves h near 32.3. A die seen straight on has extent 1 and would
    // fill the whole space, so the second limit holds it at 34.
    const double h = std::min(fit / extent, fit * 0.85);
    const Vec3 light{-0.45, 0.6, 0.66};

    // The silhouette first, in the body's shadow colour, so no seam shows between faces.
    std::vector<std::pair<double, double>> hull;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int sz : {-1, 1}) {
                const Vec3 p = rot(Vec3{double(sx), double(sy), double(sz)});
                // Cairo's y runs down and the cube's runs up, hence the minus. The factor 0.97
                // matches the edge of the rounded faces painted later.
                hull.emplace_back(cx + h * p.x * 0.97, cy - h * p.y * 0.97);
            }
    // The hull walk below needs its points ordered by x and then by y, which is how pairs compare.
    std::sort(hull.begin(), hull.end());
    auto cross = [](std::pair<double, double> o, std::pair<double, double> a,
                    std::pair<double, double> b) {
        return (a.first - o.first) * (b.second - o.second) -
               (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> ring;
    // The first pass builds one side of the convex hull from left to right, the second the other
    // side from right to left.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = ring.size();
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const auto& p = pass == 0 ? hull[i] : hull[hull.size() - 1 - i];
            // Drops points that do not turn the right way. The test against zero also removes
            // collinear and repeated points, as when a die seen straight on projects its eight
            // corners onto four. Counting from start keeps the second pass from eating into the
            // first chain.
            while (ring.size() >= start + 2 && cross(ring[ring.size() - 2], ring.back(), p) <= 0)
                ring.pop_back();
            ring.push_back(p);
        }
        // The last point of each pass is the first point of the other, so it is removed to avoid
        // having it twice.
        ring.pop_back();
    }
    auto outline = [&](cairo_t* t) {
        cairo_new_path(t);
        // With no current point, the first line_to acts as a move_to.
        for (const auto& p : ring) cairo_line_to(t, p.first, p.second);
        cairo_close_path(t);
    };
    softShadow(c, outline, 2, 5, 7, 0.45);
    outline(cr);
    setColour(cr, darken(look.body, 0.16));
    // The round-joined stroke adds 0.11 h all round, which is what rounds the corners of the
    // silhouette.
    cairo_set_line_width(cr, h * 0.22);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    for (int k = 0; k < 6; ++k) {
        const Vec3 n = rot(normals[static_cast<std::size_t>(k)]);
        // Skips faces turned away or almost edge-on. An edge-on face would squash the matrix below
        // to a line, and cairo goes into an error state on a matrix it cannot invert. The
        // remaining faces of a cube do not overlap, so they need no sorting by depth.
        if (n.z <= 0.02) continue;
        const Vec3 centre = rot(h * normals[static_cast<std::size_t>(k)]);
        const Vec3 u = rot(h * axes[static_cast<std::size_t>(k)].first);
        const Vec3 v = rot(h * axes[static_cast<std::size_t>(k)].second);
        cairo_save(cr);
        cairo_matrix_t m;
        // Maps face units onto the canvas: (0, 0) lands on the face's centre and (1, 0) one u away
        // from it. From here to the restore, sizes are fractions of half an edge, and shapes are
        // foreshortened with the face.
        cairo_matrix_init(&m, u.x, -u.y, v.x, -v.y, cx + centre.x, cy - centre.y);
        cairo_transform(cr, &m);
        // The light's vector is not exactly of unit length, so it is divided by its length. Faces
        // turned away from it stop at 0.62.
        const double lit =
            0.62 + 0.38 * std::max(0.0, dot(n, light) / std::sqrt(dot(light, light)));
        // Brings lit back to 0 to 1, so the mixing weight is the cosine between normal and light,
        // about 0.66 for a face looking straight at the viewer.
        const Rgb face =
            mix(darken(look.body, 0.2), look.body, std::clamp((lit - 0.62) / 0.38, 0.0, 1.0));
        roundedRect(cr, -0.97, -0.97, 1.94, 1.94, 0.42);
        radialGradient(cr, -0.45, -0.5, 2.0, lighten(face, 0.28), darken(face, 0.08));
        cairo_fill(cr);
        for (const auto& [px, py] : pips(faces[static_cast<std::size_t>(k)])) {
            // A faint, larger disc set slightly lower goes under the pip and shows as a rim that
            // makes it look sunken.
            circle(cr, px, py + 0.03, 0.19);
            setColour(cr, kBlack, 0.18);
            cairo_fill(cr);
            circle(cr, px, py, 0.17);
            radialGradient(cr, px + 0.05, py + 0.06, 0.2, look.pip, darken(look.pip, 0.35));
            cairo_fill(cr);
        }
        // A gloss band over the upper part of the face.
        roundedRect(cr, -0.85, -0.88, 1.7, 0.7, 0.3);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -0.88, 0, -0.18);
        // The gloss weakens as the face turns away: n.z of 0.95 gives an alpha of about 0.52, and
        // 0.22 only 0.12.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55 * n.z);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
}

// Visible side faces for a front value: (top, right) pairs that make a valid die.
constexpr std::array<std::pair<int, int>, 7> kSides = {std::pair{0, 0}, {2, 3}, {3, 1}, {1, 2},
                                                       {1, 5},          {1, 4}, {2, 4}};

// The order is the one drawDie expects, and opposite faces add up to seven. Front 3 with top 1 and
// right 2 gives 2, 5, 1, 6, 3, 4.
std::array<int, 6> dieFaces(int front, int top, int right) {
    return {right, 7 - right, top, 7 - top, front, 7 - front};
}

}  // namespace

void paintDiceFace(Canvas& c, const Args& a, const BoardTables&) {
    const int colour = a.at(0), value = a.at(1);
    // The value indexes the table directly and unchecked, so it must be 1 to 6; entry 0 only keeps
    // index and value equal.
    const auto [top, right] = kSides[static_cast<std::size_t>(value)];
    // This slight tilt brings the top and right faces into view, with n.z of about 0.23 and 0.22,
    // while the front stays dominant at 0.95.
    drawDie(c, c.width() / 2.0, c.height() / 2.0, rotation(0.24, -0.22, 0),
            dieFaces(value, top, right), dieLook(colour), 40);
}

void paintDiceRoll(Canvas& c, const Args& a, const BoardTables&) {
    const int colour = a.at(0), frame = a.at(1);
    // Eight steps of a tumble: each frame turns further about all three axes.
    const double t = frame - 1;
    // Frame 1 has t = 0 and shows the starting tilt; frame 3 has t = 2 and turns to 2.21, 2.12 and
    // 1.14 radians.
    const Mat3 rot = rotation(0.35 + t * 0.93, -0.3 + t * 1.21, t * 0.57);
    constexpr std::array<int, 8> kFront = {3, 5, 2, 6, 1, 4, 2, 5};
    // Frames run from 1 to 8. The value belongs to the cube's own +z face, which the tumble can
    // carry out of sight: in frame 8 its normal has z of about -0.26.
    const int front = kFront[static_cast<std::size_t>(frame - 1)];
    const auto [top, right] = kSides[static_cast<std::size_t>(front)];
    drawDie(c, c.width() / 2.0, c.height() / 2.0, rot, dieFaces(front, top, right), dieLook(colour),
            40);
}

// (cx, cy) is the die's centre. Half the size less a margin of 5 is the space for the cube, so a
// size of 90 gives the same fit of 40 as the dice sprites.
void drawDieAt(Canvas& c, double cx, double cy, double size, int colour, int value, double ax,
               double ay, double az) {
    const auto [top, right] = kSides[static_cast<std::size_t>(value)];
    drawDie(c, cx, cy, rotation(ax, ay, az), dieFaces(value, top, right), dieLook(colour),
            size / 2 - 5);
}

// (x, y) is where the foot stands, and the token turns and scales about that point. It is painted
// on a canvas of its own first because paintToken takes its layout from the canvas size.
void drawTokenAt(Canvas& c, double x, double y, double scale, int colour, double angle) {
    Canvas token(40, 66, c.density());
    paintToken(token, {colour}, BoardTables{});
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // Transforms act on the image in reverse order of these calls: pixels shrink to sprite units,
    // the foot moves to the origin, then come scale, rotation and the move to (x, y).
    cairo_translate(cr, -20, -66 * (1 - 0.22));
    cairo_scale(cr, 1.0 / token.density(), 1.0 / token.density());
    cairo_set_source_surface(cr, token.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

struct Metal {
    Rgb light, mid, dark, gem;
};

// Ranks outside 1 to 5 share the last, teal set.
Metal crownMetal(int rank) {
    switch (rank) {
        case 1:
            return {hex(0xFFF59D), hex(0xFFC107), hex(0xB26A00), hex(0xE53935)};
        case 2:
            return {hex(0xFFFFFF), hex(0xB0BEC5), hex(0x546E7A), hex(0x1E88E5)};
        case 3:
            return {hex(0xFFCC80), hex(0xD9822B), hex(0x8D4A12), hex(0x43A047)};
        case 4:
            return {hex(0xFFF59D), hex(0xFFB300), hex(0xA15C00), hex(0x8E24AA)};
        case 5:
            return {hex(0xF8BBD0), hex(0xD4838F), hex(0x8A3F4C), hex(0x00ACC1)};
        default:
            return {hex(0xB2DFDB), hex(0x4DB6AC), hex(0x00695C), hex(0xFDD835)};
    }
}

}  // namespace

// A crown with a band at the bottom; the rank goes on the band at (50, 20) of the sprite
// (row 64). "_sp_taj_4.png" is the one the game writes on, so it carries no number itself.
void paintCrown(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const int rank = a.at(0);
    const Metal m = crownMetal(rank);
    // The body reaches down to 52 while the band starts at 49, so the band, painted later, covers
    // the joint.
    auto body = [](cairo_t* t) {
        cairo_new_path(t);
        cairo_move_to(t, 12, 52);
        cairo_line_to(t, 8, 20);
        cairo_line_to(t, 29, 36);
        cairo_line_to(t, 50, 9);
        cairo_line_to(t, 71, 36);
        cairo_line_to(t, 92, 20);
        cairo_line_to(t, 88, 52);
        cairo_close_path(t);
    };
    auto band = [](cairo_t* t) { roundedRect(t, 8, 49, 84, 30, 9); };
    softShadow(
        c,
        [&](cairo_t* t) {
            // One path for both parts gives one shadow, with no shadow of the band on the body.
            // The body has to come first because it clears the path.
            body(t);
            band(t);
        },
        0, 3, 5, 0.5);
    glossyFill(cr, body, 9, 52, m.light, m.dark, darken(m.dark, 0.3), 2.5);
    for (auto [x, y, r] :
         {std::array{8.0, 19.0, 5.5}, {50, 8, 6.5}, {92, 19, 5.5}, {29, 35, 3.5}, {71, 35, 3.5}}) {
        // The three larger balls sit one unit above the crown's tips, the two small ones in the
        // notches between them.
        circle(cr, x, y, r);
        radialGradient(cr, x - r * 0.3, y - r * 0.3, r * 1.3, kWhite, m.mid);
        cairo_fill_preserve(cr);
        setColour(cr, darken(m.dark, 0.2));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // A gem on the front.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 28);
    cairo_line_to(cr, 58, 38);
    cairo_line_to(cr, 50, 47);
    cairo_line_to(cr, 42, 38);
    cairo_close_path(cr);
    radialGradient(cr, 47, 34, 14, lighten(m.gem, 0.6), darken(m.gem, 0.2));
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glossyFill(cr, band, 49, 79, m.mid, m.dark, darken(m.dark, 0.35), 2.5);
    if (rank != 4) {
        TextStyle s;
        s.font = kDisplayFont;
        s.size = 30;
        s.outline = 3;
        s.outlineColour = kBlack;
        // Row 64 is the middle of the band, 49 plus half of its height of 30.
        drawText(c, std::to_string(rank), 50, 64, s);
    }
}

void paintStarLighting(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
    radialGradient(cr, cx, cy, r, hex(0xFFF8E1), hex(0xFFC107), 0.8, 0);
    cairo_paint(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        // Long and short rays alternate every 22.5 degrees. With r = 100 the odd ones end at 72,
        // and each fades to nothing at its own length.
        const double len = (i % 2 == 0 ? 1.0 : 0.72) * r;
        const double half = i % 2 == 0 ? 0.11 : 0.08;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a - half), cy + len * std::sin(a - half));
        cairo_line_to(cr, cx + len * std::cos(a + half), cy + len * std::sin(a + half));
        cairo_close_path(cr);
        radialGradient(cr, cx, cy, len, hex(0xFFFDE7), hex(0xFFB300), 0.95, 0);
        cairo_fill(cr);
    }
}

// The seat panel hangs under a board corner. It is flipped for the other corners, so it
// carries no words; the die rests in the slot 213 px from its left and 75 px from its top.
void paintSeatPanel(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const bool onTurn = a.at(0) == 1;
    auto plate = [](cairo_t* t) { roundedRect(t, 8, 8, 264, 134, 30); };
    // Painted before the plate, which then covers the middle and leaves only a halo round the
    // edge.
    if (onTurn) glow(c, plate, 14, 1.0, hex(0xFFD54F));
    softShadow(c, plate, 0, 4, 8, 0.5);
    const Rgb top = onTurn ? hex(0x5C6BC0) : hex(0x34467A);
    const Rgb bottom = onTurn ? hex(0x283593) : hex(0x1A2447);
    glossyFill(cr, plate, 8, 142, top, bottom, onTurn ? hex(0xFFD54F) : hex(0x8FA3C7),
               onTurn ? 5 : 3.5);
    // The die's slot.
    roundedRect(cr, 213 - 49, 75 - 49, 98, 98, 22);
    setColour(cr, kBlack, 0.32);
    cairo_fill_preserve(cr);
    setColour(cr, onTurn ? hex(0xFFE082) : hex(0x8FA3C7), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Studs along the free side.
    for (int i = 0; i < 3; ++i) {
        // The studs stand at x 40, 74 and 108, so the last one ends at 116, well short of the
        // slot.
        circle(cr, 40 + i * 34, 75, 8);
        radialGradient(cr, 37 + i * 34, 72, 10, onTurn ? hex(0xFFF59D) : hex(0xC5CAE9),
                       onTurn ? hex(0xFF8F00) : hex(0x5C6BC0));
        cairo_fill(cr);
    }
}

// A dark plate with the seat's colour round it; the game centres a white name on it.
void paintSeatNamePlate(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const Rgb col = seatColour(a.at(0));
    const double w = c.width(), h = c.height();
    // The inset of 1.5 is half the outline's width, which keeps the stroke inside the canvas. A
    // radius of half the height makes the ends full half circles.
    auto plate = [&](cairo_t* t) { roundedRect(t, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2); };
    glossyFill(cr, plate, 0, h, hex(0x2C3A66), hex(0x141C38), col, 3);
    // Tucked into the round ends, where a long name reaches least.
    for (double x : {h / 2 - 1, w - h / 2 + 1})
        drawSeatSymbol(cr, a.at(0), x, h / 2, h * 0.25, col, kWhite, 0.8);
}

}  // namespace artgen
