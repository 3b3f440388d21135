// Screens as a player sees them: the generated pictures placed by the layouts of the scenes
// (positions, anchors, scales, flips, children in their parent's space, the board layer's
// squash) and the design space stretched to a 9:16 phone, as the engine's exact fit does.
#include <array>
#include <cmath>
#include <numbers>

#include "contact_sheet.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// The phone: 1080 x 1920 halved twice over; the design space fills it in both directions.
constexpr int kPhoneW = 450, kPhoneH = 800;
// On such a screen the launch metrics give these (not long: isIPhone5).
constexpr double kScaleYDev = 0.8;

// A picture placed but not necessarily drawn. It owns nothing, so copies are cheap, but it must
// not outlive the Scene that made it, which destroys pic.
struct Node {
    cairo_matrix_t m;  // from the node's picture pixels to the phone
    // Size in the picture's own pixels, before any scale. Children are positioned in these units,
    // so a parent's scale never changes their numbers.
    double w = 0, h = 0;
    cairo_surface_t* pic = nullptr;
};

// Pictures go onto the canvas the moment they are drawn, so the order of calls is the depth order.
// node() and child() only work out a matrix; show(), showChild(), token() and words() also draw. A
// child starts from its parent's matrix and therefore takes on its scale, rotation and flips.
class Scene {
  public:
    explicit Scene(fs::path assets) : assets_(std::move(assets)), c_(kPhoneW, kPhoneH) {
        cairo_matrix_init_scale(&layer_, kPhoneW / kDesignW, kPhoneH / kDesignH);
    }
    ~Scene() {
        for (cairo_surface_t* s : pictures_) cairo_surface_destroy(s);
    }
    // A copy would hold the same surface pointers, and both destructors would release them.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Later nodes lie on a layer scaled about the middle of the screen.
    void layer(double sx, double sy) {
        // Starts again from the plain stretch, so calls replace each other and never add up;
        // layer(1, 1) returns to the unsquashed screen.
        cairo_matrix_init_scale(&layer_, kPhoneW / kDesignW, kPhoneH / kDesignH);
        // Cairo applies the last call first: a point is moved so that (384, 512) is the origin,
        // scaled, then moved back. With layer(1, 0.76) the design's bottom edge rises by 512 -
        // 0.76 * 512 = 122.88 units.
        cairo_matrix_translate(&layer_, 384, 512);
        cairo_matrix_scale(&layer_, sx, sy);
        cairo_matrix_translate(&layer_, -384, -512);
    }

    // A sprite whose anchor point is at design (x, y) of the current layer.
    Node node(const std::string& name, Point at, double ax = 0.5, double ay = 0.5, double sx = 1,
              double sy = 1, double degrees = 0, bool flipX = false, bool flipY = false) {
        // Works on a copy of the layer, so a later layer() call does not move nodes that are
        // already placed.
        cairo_matrix_t m = layer_;
        // Layouts count y upwards from the bottom and cairo counts down from the top: y = 962 lies
        // 62 units below the top edge.
        cairo_matrix_translate(&m, at.x, 1024 - at.y);
        return place(name, m, ax, ay, sx, sy, degrees, flipX, flipY);
    }

    // A child at (x, y) of its parent's own space (origin bottom-left, y up).
    Node child(const Node& parent, const std::string& name, Point at, double sx = 1, double sy = 1,
               double ax = 0.5, double ay = 0.5) {
        cairo_matrix_t m = parent.m;
        // Same flip of y, but against the parent's unscaled height, because parent.m already maps
        // the parent's pixels.
        cairo_matrix_translate(&m, at.x, parent.h - at.y);
        return place(name, m, ax, ay, sx, sy, 0, false, false);
    }

    void draw(const Node& n, double opacity = 1) {
        cairo_t* cr = c_.cr();
        cairo_save(cr);
        // Replaces the whole transform instead of adding to it; n.m already contains the stretch
        // to the phone.
        cairo_set_matrix(cr, &n.m);
        // Must follow cairo_set_matrix, since cairo ties a source to the transform in force when
        // it is set.
        cairo_set_source_surface(cr, n.pic, 0, 0);
        // The filter belongs to the source pattern just created, so it has to be set again on each
        // draw.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Paints the whole canvas, but outside its own pixels the source is transparent, so only
        // the picture's area changes.
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }

    // The returned node lets children be added afterwards, which puts them on top. For a child
    // behind its parent, use node(), then showChild(), then draw().
    Node show(const std::string& name, Point at, double ax = 0.5, double ay = 0.5, double sx = 1,
              double sy = 1, double degrees = 0, bool flipX = false, bool flipY = false) {
        Node n = node(name, at, ax, ay, sx, sy, degrees, flipX, flipY);
        draw(n);
        return n;
    }

    Node showChild(const Node& parent, const std::string& name, Point at, double sx = 1,
                   double sy = 1) {
        Node n = child(parent, name, at, sx, sy);
        draw(n);
        return n;
    }

    void token(int colour, Point at, double scale = 1, bool marked = false) {
        // The anchor sits 22% up the picture, so the given point is near the token's foot and
        // stays there at any scale.
        const Node t =
            show("cookery_" + std::to_string(colour) + ".png", at, 0.5, 0.22, scale, scale);
        // As a child of the token, the star shrinks with it: on a token at 0.8 it is drawn at 0.8
        // too.
        if (marked) showChild(t, "cookery_star_2.png", {20, 62});
    }

    // A label: its anchor at (x, y) of the layer, or of a parent's space.
    void words(const std::string& text, Point at, TextStyle style, double ax = 0.5, double sx = 1,
               double sy = 1, double degrees = 0, const Node* parent = nullptr) {
        cairo_t* cr = c_.cr();
        cairo_save(cr);
        // Without a parent the label follows the current layer, including its squash; with one it
        // follows the parent's matrix. The parent is only read during the call.
        cairo_matrix_t m = parent ? parent->m : layer_;
        cairo_matrix_translate(&m, at.x, parent ? parent->h - at.y : 1024 - at.y);
        // A positive angle turns clockwise on the screen, because y points down here. The turn is
        // about the label's anchor.
        cairo_matrix_rotate(&m, degrees * std::numbers::pi / 180);
        cairo_matrix_scale(&m, sx, sy);
        cairo_set_matrix(cr, &m);
        double w = 0, h = 0;
        measureText(text, style, &w, &h);
        // Turns the anchor into a shift by the measured width: ax = 0.5 shifts nothing, ax = 0
        // shifts right by half the width. The shift is inside the scaled space, so sx stretches it
        // along with the text.
        drawText(c_, text, (0.5 - ax) * w, 0, style);
        cairo_restore(cr);
    }

    // Covers the whole canvas whatever the layer. What is already drawn darkens and what follows
    // keeps its full colour, so its place in a scene matters; 200 / 255 leaves about 22% of the
    // picture beneath.
    void dim(double alpha) {
        setColour(c_.cr(), kBlack, alpha);
        cairo_paint(c_.cr());
    }

    void save(const fs::path& p) { writeOpaque(c_.surface(), p); }

  private:
    // Common end of node() and child(). The matrix comes in with its origin on the anchor point
    // and leaves mapping the picture's pixels to the phone.
    Node place(const std::string& name, cairo_matrix_t m, double ax, double ay, double sx,
               double sy, double degrees, bool flipX, bool flipY) {
        cairo_surface_t* pic = loadPng(assets_ / name);
        // Kept for the destructor, which releases the surface; nodes only borrow it.
        pictures_.push_back(pic);
        const double w = cairo_image_surface_get_width(pic),
                     h = cairo_image_surface_get_height(pic);
        // Read from the bottom up: the anchor is moved to the origin, then the picture is scaled,
        // then turned. Both therefore happen about the anchor; another order would shift the
        // picture.
        cairo_matrix_rotate(&m, degrees * std::numbers::pi / 180);
        cairo_matrix_scale(&m, sx, sy);
        // ay counts from the bottom but pixel rows from the top, hence 1 - ay: with ay = 0.22 a
        // picture 100 high moves up by 78.
        cairo_matrix_translate(&m, -ax * w, -(1 - ay) * h);
        // Mirrors the picture within its own rectangle, x becoming w - x, so a flip does not move
        // it and the anchor still names the same corner of the placed rectangle.
        if (flipX) {
            cairo_matrix_translate(&m, w, 0);
            cairo_matrix_scale(&m, -1, 1);
        }
        if (flipY) {
            cairo_matrix_translate(&m, 0, h);
            cairo_matrix_scale(&m, 1, -1);
        }
        return {m, w, h, pic};
    }

    fs::path assets_;
    Canvas c_;
    // The stretch to the phone combined with the current layer, with y still pointing down; node()
    // and words() turn y over.
    cairo_matrix_t layer_;
    std::vector<cairo_surface_t*> pictures_;
};

// The outline argument is the colour and width the thickness, while TextStyle keeps the thickness
// in its outline field. The default width of 0 makes the colour irrelevant.
TextStyle font(const char* face, double size, Rgb outline = kBlack, double width = 0) {
    TextStyle s;
    s.font = face;
    s.size = size;
    s.fill = kWhite;
    s.outline = width;
    s.outlineColour = outline;
    return s;
}

// The main menu once its entry motion has ended.
void menuScene(const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("MN_bg.png", {384, 512});
    s.show("MN_Object_0.png", {210.284912, 549.797119});
    s.show("MN_Object_1.png", {550.526001, 329.314178});
    s.show("MN_Object_2.png", {384, 512});
    s.show("Title_1_1.png", {208, 895});
    s.show("Title_2_1.png", {484, 107});
    const Node play = s.show("MN_Button_1.png", {385.197662, 511.100037});
    s.showChild(play, "MN_play.png", {61, 60});
    // The stretch is uneven: 450 / 768 = 0.59 across but 800 / 1024 = 0.78 down. A vertical scale
    // of 0.8 brings the latter to about 0.63, so the button looks nearly undistorted.
    const Node sound = s.show("MN_Button_3.png", {488.228394, 961.065247}, 0.5, 0.5, 1, kScaleYDev);
    s.showChild(sound, "MN_sound_on.png", {61, 60});
    // Placed without being drawn, because its size is needed to position a child that goes behind
    // it.
    const Node more = s.node("More_App_Icon_0.png", {693.5, 952}, 0.5, 0.5, 1, kScaleYDev);
    s.showChild(more, "More_App_Icon_3.png", {0.5 * more.w, 0.57 * more.h});  // drawn behind
    s.draw(more);
    s.save(out);
}

// The mode screen of Ludo.
void modeScene(const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_1.png", {384, 512});
    s.dim(200 / 255.0);
    s.show("Title_1_1.png", {384, 817}, 0.5, 0.5, 1, kScaleYDev);
    const Node computer = s.show("LV_Button_1.png", {220, 510}, 0.5, 0.5, 1, kScaleYDev);
    s.showChild(computer, "LV_computer.png", {115, 115});
    s.showChild(computer, "LV_computer_1.png", {110, -50});
    const Node multi = s.show("LV_Button_4.png", {585, 510}, 0.5, 0.5, 1, kScaleYDev);
    s.showChild(multi, "LV_multi_player.png", {115, 115});
    s.showChild(multi, "LV_multi_player_4.png", {110, -100});
    const Node back = s.show("MN_Button_4.png", {65, 962}, 0.5, 0.5, 0.85, 0.85 * kScaleYDev);
    s.showChild(back, "back.png", {61, 60});
    s.save(out);
}

// Anchor of each seat's panel as x, y from the picture's bottom-left, indexed by seat; slot 0 is
// unused. Seat 1 has its top-left corner on the table's point, seat 3 its bottom-right.
constexpr std::array<std::array<double, 2>, 5> kPanelAnchor = {
    {{0, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 1}}};
// Horizontal and vertical flip by seat, so that one panel picture serves four corners. Keep it in
// step with kPanelAnchor.
constexpr std::array<std::array<bool, 2>, 5> kPanelFlip = {
    {{false, false}, {false, false}, {false, true}, {true, true}, {true, false}}};

// Leaves the scene on the squashed board layer. A caller can place tokens by the table's
// coordinates straight away, but must call layer(1, 1) before drawing interface parts.
void fourPlayerBoard(Scene& s, const LudoTable& t) {
    s.show("PL_BG_1.png", {384, 512});
    s.dim(100 / 255.0);
    // 0.76 * 800 / 1024 = 0.594 down against 450 / 768 = 0.586 across, so the board's cells come
    // out almost square.
    s.layer(1, 0.76);
    for (int p = 1; p <= 4; ++p) {
        const auto i = static_cast<std::size_t>(p);
        s.show(p == 1 ? "PA_Panel_1.png" : "PA_Panel_0.png", t.panel[i], kPanelAnchor[i][0],
               kPanelAnchor[i][1], 1.1, 1.1, 0, kPanelFlip[i][0], kPanelFlip[i][1]);
    }
    // Goes first so that it lies under the board picture.
    s.show("PA_GameBoard1.png", {384, 512});
    s.show("PA_GameBoard.png", {384, 512});
    TextStyle name = font("Liberation Sans", 32, kWhite, 1);
    for (int p = 1; p <= 3; ++p)
        s.words("Player " + std::to_string(p), t.name[static_cast<std::size_t>(p)], name, 0.5, 1.3,
                1, p == 2 || p == 3 ? 180 : 0);
    // Laid over the finished board for seat 4, which also gets no name: the loop above stops at 3.
    s.show("PA_Char_4_4.png", {384, 512});
}

// The four-player board in play: seat 4 removed, seat 3 second to finish, two tokens sharing a
// cell.
void fourPlayerScene(const LudoTable& t, const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    fourPlayerBoard(s, t);
    for (std::size_t k = 0; k < 4; ++k) s.token(1, t.yardSlot[1][k], 1, true);
    // Starts at slot 1 because seat 2's fourth token stands on cell 20 below.
    for (std::size_t k = 1; k < 4; ++k) s.token(2, t.yardSlot[2][k]);
    // Two tokens on one cell are shrunk to 0.8 and moved 10 units to either side of its centre, so
    // both stay visible.
    s.token(2, {t.cell(20).x - 10, t.cell(20).y}, 0.8);
    s.token(3, {t.cell(20).x + 10, t.cell(20).y}, 0.8);
    s.token(3, t.homeColumn[3][1]);
    s.token(3, t.finishSpot[3][0]);
    s.token(3, t.cell(45));
    const Node crown = s.node("_sp_taj_2.png", t.crown[3], 0.5, 0.5, 0.9, 0.9);
    // Drawn before the crown itself, so the light shows from behind it. Its scale multiplies with
    // the crown's: 0.6 * 0.9 = 0.54.
    s.showChild(crown, "star_lighting.png", {crown.w / 2, crown.h / 2}, 0.6, 0.6);
    s.draw(crown);
    s.show("Dice_6.png", t.dice[1]);
    // Back to the plain layer, or the squash would pull these buttons towards the middle; they
    // carry their own vertical scale instead.
    s.layer(1, 1);
    s.show("SG_Back.png", {65, 955}, 0.5, 0.5, 1, kScaleYDev);
    s.show("removeplayer_btn.png", {695, 955}, 0.5, 0.5, 1, kScaleYDev);
    s.save(out);
}

// The result popup of a finished four-player match.
void resultScene(const LudoTable& t, const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    fourPlayerBoard(s, t);
    s.layer(1, 1);
    s.show("BG_BLACK.png", {384, 512});
    const Node popup = s.show("PopUp_BG.png", {384, 512});
    const TextStyle rank = font(kDisplayFont, 32, kBlack, 3);
    const TextStyle row = font(kRoundFont, 32, kBlack, 3);
    const TextStyle verdict = font(kRoundFont, 32, hex(0xFF00FF), 2);
    // Seats in finishing order: seat 2 won and seat 4 came last.
    const std::array<int, 4> order = {2, 1, 3, 4};
    for (int r = 1; r <= 4; ++r) {
        // Rows run down from the popup's bottom-based y: 470, 380, 290, 200.
        const double y = 470 - 90 * (r - 1);
        if (r < 4) {
            const Node crown = s.showChild(popup, "_sp_taj_4.png", {85, y}, 1, 0.7);
            // The rank is a child of the crown, not of the popup, so it is flattened by the
            // crown's 0.7 as well.
            s.words(std::to_string(r), {50, 20}, rank, 0.5, 1, 1, 0, &crown);
        }
        const int seat = order[static_cast<std::size_t>(r - 1)];
        s.showChild(popup, "cookery_" + std::to_string(seat) + ".png", {170, y}, 0.7, 0.5);
        s.words("Player " + std::to_string(seat), {200, y}, row, 0, 1, 1, 0, &popup);
        s.words(r < 4 ? "Winner" : "Loser", {420, y}, verdict, 0, 1, 1, 0, &popup);
    }
    const std::array<const char*, 3> icons = {"setting_2.png", "setting_4.png", "retry.png"};
    for (std::size_t b = 0; b < 3; ++b) {
        // Three buttons 195 apart, at x = 150, 345 and 540 of the popup.
        const Node button = s.showChild(popup, "MN_Button_4.png",
                                        {150 + 195.0 * static_cast<double>(b), 80}, 0.8, 0.8);
        s.showChild(button, icons[b], {61, 60});
    }
    s.save(out);
}

void sixPlayerScene(const LudoTable& t, const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_1.png", {384, 512});
    s.dim(100 / 255.0);
    // Narrower as well as flatter than the four-player layer; everything after it, crown and dice
    // included, shares this scale.
    s.layer(0.94, 0.7);
    const Node board = s.show("PA_GameBoard_6_PL.png", {384, 512});
    s.showChild(board, "PA_GameBoard_6_1.png", {384, 512});
    s.showChild(board, "PA_Char_6_5.png", {384, 512});
    const TextStyle name = font("Liberation Sans", 30);
    for (int p = 1; p <= 6; ++p) {
        const auto i = static_cast<std::size_t>(p);
        // Seat 5 is out of play: its plate is still drawn, but the checks below give it no name
        // and no tokens. Names take their plate's rotation so that they lie along it.
        s.show("name_plate_6_" + std::to_string(p) + ".png", t.plate[i], 0.5, 0.5, 1, 1,
               t.plateRotation[i]);
        if (p != 5)
            s.words("Player " + std::to_string(p), t.plate[i], name, 0.5, 1, 1, t.plateRotation[i]);
        if (p == 5) continue;
        for (std::size_t k = 0; k < 4; ++k)
            if (!(p == 1 && k == 0) && !(p == 4 && k < 2)) s.token(p, t.yardSlot[i][k], 1, p == 1);
    }
    // These three stand in for the yard slots skipped in the loop: one token of seat 1 and two of
    // seat 4.
    s.token(1, t.cell(3), 1, true);
    s.token(4, t.finishSpot[4][0], 0.5);
    s.token(4, t.homeColumn[4][3]);
    const Node crown = s.node("_sp_taj_4.png", t.crown[3], 0.5, 0.5, 1.5, 1.5);
    s.showChild(crown, "star_lighting.png", {crown.w / 2, crown.h / 2}, 0.2, 0.2);
    s.draw(crown);
    // Comes after draw(crown), otherwise the crown would cover the number.
    s.words("1", {50, 20}, font(kDisplayFont, 32, kBlack, 3), 0.5, 1, 1, 0, &crown);
    s.show("Dice_1_5.png", t.centreDice);
    s.save(out);
}

// The multiplayer setup with its two-player panel: pair 1 chosen, pair 2 covered.
void multiplayerScene(const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_1.png", {384, 512});
    s.dim(200 / 255.0);
    // The whole layer is flattened by 0.8, so sprites on it do not pass kScaleYDev themselves;
    // doing both would squash them twice.
    s.layer(1, kScaleYDev);
    s.show("color_box.png", {384, 472});
    const Node play = s.show("MN_Button_1.png", {384, 82});
    s.showChild(play, "MN_play.png", {61, 60});
    // The negative y is still on the screen, since the layer shrinks towards the middle: 512 + 0.8
    // * (-50 - 512) = 62.4 above the bottom.
    s.show("loadSavedGame.png", {384, -50});
    // Buttons for 2 to 6 players at x = 84, 234, 384, 534 and 684; the one for two players is
    // faded to 150 / 255 to mark the current choice.
    for (int n = 2; n <= 6; ++n)
        s.draw(s.node("button_" + std::to_string(n) + "player.png", {84 + 150.0 * (n - 2), 865}),
               n == 2 ? 150 / 255.0 : 1);
    const TextStyle name = font("Liberation Sans", 30);
    // y is a layout value; everything in the row is drawn 40 lower.
    struct Row {
        double y;
        int box, token;
        const char* name;
    };
    const Row rows[] = {{605, 1, 4, "Player 1"},
                        {525, 2, 2, "Player 2"},
                        {394, 3, 1, "Player 1"},
                        {314, 4, 3, "Player 2"}};
    for (const Row& r : rows) {
        const Node box =
            s.show("LV_C_player_name_box_" + std::to_string(r.box) + ".png", {490, r.y - 40});
        s.words(r.name, {10, 31.5}, name, 0, 1, 1, 0, &box);
        s.show("cookery_" + std::to_string(r.token) + ".png", {300, r.y - 40}, 0.5, 0.5, 0.8, 0.8);
    }
    // Halfway between the first two rows: they are drawn at 565 and 485, and 565 - 40 = 525.
    s.show("choice_box_1.png", {384, 565 - 40});
    s.show("color_green_selected.png", {180, 565 - 40});
    // Has to come after the rows, because it covers the second pair, drawn at 354 and 274 with its
    // middle at 314.
    s.show("choice_box_2_cover.png", {384, 354 - 40});
    s.show("color_green_no_selected.png", {180, 354 - 40});
    s.layer(1, 1);
    const Node back = s.show("MN_Button_4.png", {65, 962}, 0.5, 0.5, 0.85, 0.85 * kScaleYDev);
    s.showChild(back, "back.png", {61, 60});
    s.save(out);
}

// The computer-match setup: name plate, the four colours with colour 1 chosen, Play.
void computerSetupScene(const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_1.png", {384, 512});
    s.dim(200 / 255.0);
    s.layer(1, kScaleYDev);
    s.show("LV_C_color_box.png", {384, 512});
    const Node plate = s.show("player_name_editbox.png", {384, 780});
    s.words("You", {351, 56.5}, font("Liberation Sans", 50), 0.5, 1, 1, 0, &plate);
    const double ys[] = {189, 319, 449, 579};
    for (int c = 1; c <= 4; ++c) {
        const double y = ys[c - 1];
        s.show("cookery_" + std::to_string(c) + ".png", {510, y});
        s.show("LV_C_Color1_" + std::to_string(c) + ".png", {402, y});
    }
    // Same position as the swatch of colour 1, drawn later so that the selected look replaces the
    // plain one.
    s.show("LV_C_Color2_1.png", {402, 189});
    const Node play = s.show("MN_Button_1.png", {384, 177});
    s.showChild(play, "MN_play.png", {61, 60});
    s.layer(1, 1);
    const Node back = s.show("MN_Button_4.png", {65, 962}, 0.5, 0.5, 0.85, 0.85 * kScaleYDev);
    s.showChild(back, "back.png", {61, 60});
    s.save(out);
}

// The save popup over the board, with the date the game writes on it.
void savePopupScene(const LudoTable& t, const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    fourPlayerBoard(s, t);
    s.layer(1, 1);
    s.show("BG_BLACK.png", {384, 512}, 0.5, 0.5, 4.0 / 3, 4.0 / 3);
    const Node popup = s.show("SaveGame_Popup.png", {384, 512});
    s.words("23 Dec 2024  10:42 AM", {popup.w / 2, 190}, font("Liberation Sans", 32), 0.5, 1, 1, 0,
            &popup);
    // Quarter and three-quarter points of the popup's own width, so the pair stays symmetrical if
    // the picture is resized.
    s.showChild(popup, "removeplayer_no.png", {popup.w * 0.25, 100});
    s.showChild(popup, "removeplayer_yes.png", {popup.w * 0.75, 100});
    s.save(out);
}

// The remove-player list of a four-seat match whose third seat is not in play.
void removePlayerScene(const LudoTable& t, const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    fourPlayerBoard(s, t);
    s.layer(1, 1);
    s.dim(235 / 255.0);
    s.layer(1, kScaleYDev);
    // The panel's 0.8 comes on top of the layer's 0.8, so the list and all its children are
    // flattened to 0.64.
    const Node list = s.show("removeplayer_panel_1.png", {384, 512}, 0.5, 0.5, 1, 0.8);
    const TextStyle name = font(kRoundFont, 32, kBlack, 3);
    for (int p = 1; p <= 4; ++p) {
        const double y = 600 - 110 * (p - 1);
        s.showChild(list, "removeplayer_box_" + std::to_string(p) + ".png", {list.w / 2, y});
        s.showChild(list, "cookery_" + std::to_string(p) + ".png", {130, y}, 0.9, 0.9);
        s.words("Player " + std::to_string(p), {160, y - 3}, name, 0, 1, 1, 0, &list);
        s.showChild(list, "removeplayer_closed.png", {438, y});
        // Last in the row, so it darkens the box, token, name and close button of the seat that is
        // out.
        if (p == 3) s.showChild(list, "removeplayer_black_box.png", {list.w / 2, y});
    }
    s.showChild(list, "removeplayer_back.png", {list.w / 2, 80});
    s.save(out);
}

// The saved-games list over the multiplayer setup, holding two matches.
void savedGamesScene(const fs::path& assets, const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_1.png", {384, 512});
    s.dim(200 / 255.0);
    s.show("BG_BLACK.png", {368, 512}, 0.5, 0.5, 4.0 / 3, 4.0 / 3);
    const Node panel = s.show("SG_Popup.png", {368, 512});
    s.showChild(panel, "Close.png", {panel.w - 15, panel.h - 15}, 1, 0.8);
    const TextStyle date = font("Liberation Sans", 26), type = font("Liberation Sans", 22),
                    plate = font("Liberation Sans", 26);
    // The list's top is 30 + 757 up the panel; 10 above the first entry, 20 between entries.
    double top = 30 + 757 - 10;
    // One list entry. Each plate is a colour number and its centre in the entry's own space;
    // players is only printed, so keep it equal to the number of plates.
    struct Saved {
        const char* when;
        int players;
        std::vector<std::pair<int, Point>> plates;
    };
    const Saved saved[] = {
        {"23 Dec 2024  10:42 AM",
         5,
         {{1, {129, 85}}, {2, {387, 85}}, {3, {258, 55}}, {4, {129, 25}}, {5, {387, 25}}}},
        {"22 Dec 2024  08:05 PM", 3, {{1, {100, 45}}, {2, {258, 45}}, {4, {416, 45}}}},
    };
    for (const Saved& g : saved) {
        // An entry is placed by its centre, half of its 176 height below top. The first lies at
        // 777 - 88 = 689, the next at 581 - 88 = 493.
        const Node entry = s.showChild(panel, "SG_Panel.png", {305, top - 88});
        s.words(g.when, {258, 150}, date, 0.5, 1, 1, 0, &entry);
        s.words("Game Type : " + std::to_string(g.players) + " Players", {258, 123}, type, 0.5, 1,
                1, 0, &entry);
        for (const auto& [colour, at] : g.plates) {
            const Node p =
                s.showChild(entry, "name_plate_6_" + std::to_string(colour) + ".png", at);
            s.words("Player " + std::to_string(colour), {p.w / 2, p.h / 2}, plate, 0.5, 1, 1, 0,
                    &p);
        }
        s.showChild(entry, "SG_close.png", {42, 135}, 1, 0.8);
        s.showChild(entry, "SG_play.png", {475, 135}, 1, 0.8);
        top -= 176 + 20;
    }
    s.save(out);
}

// Panel and dice positions come from the four-player Ludo table passed as corners; cells and home
// spots come from the Snakes table.
void snakesScene(const SnakesTable& t, const LudoTable& corners, const fs::path& assets,
                 const fs::path& out) {
    Scene s(assets);
    s.show("PL_BG_2.png", {384, 512});
    s.dim(200 / 255.0);
    s.layer(1, 0.76);
    s.show("PA_Panel_0.png", corners.panel[1], 0, 1, 1.1, 1.1);
    // Seat 3's corner, opposite seat 1, with the same anchor and flips as entry 3 of kPanelAnchor
    // and kPanelFlip.
    s.show("PA_Panel_1.png", corners.panel[3], 1, 0, 1.1, 1.1, 0, true, true);
    s.show("PA_GameBoard1.png", {384, 512});
    // Leaves the squashed layer for this one button; the 0.76 layer is set again before the board
    // picture.
    s.layer(1, 1);
    s.show("colour_invert.png", {714.656, 959.265}, 0.5, 0.5, 1, kScaleYDev);
    s.layer(1, 0.76);
    s.show("PA_GameBoard_Snack_1.png", {384, 512});
    const TextStyle red = font("Liberation Sans", 24, seatColour(1), 1),
                    yellow = font("Liberation Sans", 24, seatColour(3), 1);
    s.words("Player 1", {8.354, 64.726}, red, 0, 1.3);
    // Turned by 180 degrees about its left end, so the name runs leftwards from this point and
    // reads from the opposite side.
    s.words("Player 3", {763.240, 969.673}, yellow, 0, 1.3, 1, 180);
    s.token(1, {t.cell(14).x - 10, t.cell(14).y}, 0.8);
    s.token(3, {t.cell(14).x + 10, t.cell(14).y}, 0.8);
    s.token(2, t.homeSpot[1], 0.7);
    s.token(4, t.cell(56), 1, true);
    s.show("Dice_4.png", corners.dice[3]);
    s.save(out);
}

}  // namespace

// The pictures must already be in assets, as the scenes load them from there by name. Every scene
// has its own canvas and frees its pictures on return, so the order of these calls does not
// matter.
void writeScenePreviews(const BoardTables& boards, const fs::path& assets, const fs::path& docs) {
    menuScene(assets, docs / "scene-menu.png");
    modeScene(assets, docs / "scene-modes.png");
    multiplayerScene(assets, docs / "scene-multiplayer.png");
    computerSetupScene(assets, docs / "scene-computer-setup.png");
    fourPlayerScene(boards.four, assets, docs / "scene-board4.png");
    resultScene(boards.four, assets, docs / "scene-result.png");
    savePopupScene(boards.four, assets, docs / "scene-save-popup.png");
    removePlayerScene(boards.four, assets, docs / "scene-remove-player.png");
    savedGamesScene(assets, docs / "scene-saved-games.png");
    sixPlayerScene(boards.six, assets, docs / "scene-board6.png");
    snakesScene(boards.snakes, boards.four, assets, docs / "scene-snakes.png");
}

}  // namespace artgen
