// Popups: the result, quit, save and remove-player panels, the saved-games panel and its
// entries. Their words are painted in; the game places its buttons and labels on them.
#include <algorithm>

#include "art.h"
#include "painters.h"

namespace artgen {

void drawTitleBanner(Canvas& c, const std::string& text, double cx, double cy, double w, double h) {
    cairo_t* cr = c.cr();
    const Rgb top = hex(0xFF7043), bottom = hex(0xD84315);
    // Folded ends behind the ribbon.
    for (int side : {-1, 1}) {
        const double x = cx + side * (w / 2 - 6);
        cairo_move_to(cr, x, cy - h * 0.3);
        cairo_line_to(cr, x + side * 34, cy - h * 0.3);
        cairo_line_to(cr, x + side * 22, cy + h * 0.05);
        cairo_line_to(cr, x + side * 34, cy + h * 0.4);
        cairo_line_to(cr, x, cy + h * 0.4);
        cairo_close_path(cr);
        setColour(cr, darken(bottom, 0.3));
        cairo_fill(cr);
    }
    auto ribbon = [&](cairo_t* t) { roundedRect(t, cx - w / 2, cy - h / 2, w, h, 16); };
    softShadow(c, ribbon, 0, 4, 5, 0.5);
    glossyFill(cr, ribbon, cy - h / 2, cy + h / 2, top, bottom, hex(0xFFE082), 3);
    TextStyle s;
    s.font = kDisplayFont;
    s.size = h * 0.6;
    s.fill = kWhite;
    s.outline = 3;
    s.outlineColour = darken(bottom, 0.5);
    s.maxWidth = w - 30;
    drawText(c, text, cx, cy - 1, s);
}

namespace {

void insetWell(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect(cr, x, y, w, h, r);
    setColour(cr, hex(0x0B1026), 0.55);
    cairo_fill_preserve(cr);
    setColour(cr, kWhite, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

TextStyle headline(double size) {
    TextStyle s;
    s.font = kDisplayFont;
    s.size = size;
    s.gradient = true;
    s.fill = kWhite;
    s.fillBottom = hex(0xFFE082);
    s.outline = 3.5;
    s.outlineColour = kInk;
    return s;
}

}  // namespace

void paintPopupPanel(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const int kind = a.at(0);
    // Rows are given from the bottom in the layout; this is the picture row of such a y.
    auto row = [h](double y) { return h - y; };
    const bool banner =
        kind == kPopupResult || kind == kPopupRemoveList || kind == kPopupSavedGames;
    const double top = banner ? 40 : 10;
    drawGlassPanel(c, 10, top, w - 20, h - top - 12, 34);
    switch (kind) {
        case kPopupResult:
            insetWell(cr, 34, row(508), w - 68, 508 - 132, 22);
            drawTitleBanner(c, "Results", w / 2, 44, 330, 74);
            break;
        case kPopupQuit:
            drawText(c, "Quit game?", w / 2, 108, headline(68));
            drawText(c, "Do you really want to leave the match?", w / 2, 190, captionStyle(26));
            break;
        case kPopupSave:
            drawText(c, "Save this game?", w / 2, 86, headline(58));
            drawText(c, "Pick it up later from Saved Games.", w / 2, 150, captionStyle(24));
            insetWell(cr, w / 2 - 230, row(190) - 28, 460, 56, 20);
            break;
        case kPopupRemoveList:
            drawTitleBanner(c, "Remove a player", w / 2, 44, 380, 74);
            break;
        case kPopupRemoveConfirm: {
            drawText(c, "Remove this player?", w / 2, 66, headline(50));
            const double cy = row(155) - 10;
            glow(
                c, [&](cairo_t* t) { circle(t, 290, cy, 40); }, 12, 0.8, hex(0xFFE082));
            circle(cr, 290, cy, 46);
            setColour(cr, kWhite, 0.16);
            cairo_fill(cr);
            break;
        }
        case kPopupSavedGames:
            // The list is 520 x 757 with its bottom edge 30 above the panel's.
            insetWell(cr, 40, row(30 + 757) - 6, 530, 757 + 12, 22);
            drawTitleBanner(c, "Saved Games", w / 2 - 10, 44, 330, 74);
            break;
        default:
            break;
    }
}

// One saved match: date and game type at the top, name plates below, the delete button at
// (42, 135) and the resume button at (475, 135).
void paintSavedEntry(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    auto card = [&](cairo_t* t) { roundedRect(t, 4, 4, w - 8, h - 8, 24); };
    softShadow(c, card, 0, 3, 4, 0.45);
    card(cr);
    verticalGradient(cr, 4, h - 4, hex(0x5C6BC0), hex(0x283593));
    cairo_fill(cr);
    cairo_save(cr);
    card(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, 76);
    setColour(cr, kWhite, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    card(cr);
    setColour(cr, hex(0xFFE082));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 20, 77);
    cairo_line_to(cr, w - 20, 77);
    setColour(cr, kWhite, 0.3);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A remove-player row: the seat's token stands at x 85, the name starts at 115 and the
// remove button sits at 393 (in the row's own space).
void paintRemoveRow(Canvas& c, const Args& a, const BoardTables&) {
    cairo_t* cr = c.cr();
    const Rgb col = seatColour(a.at(0));
    const double w = c.width(), h = c.height();
    auto row = [&](cairo_t* t) { roundedRect(t, 4, 4, w - 8, h - 10, (h - 10) / 2); };
    softShadow(c, row, 0, 3, 4, 0.45);
    row(cr);
    setColour(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossyFill(cr, row, 4, h - 6, lighten(col, 0.2), darken(col, 0.25), darken(col, 0.5), 2);
    circle(cr, 85, h / 2 - 1, 27);
    setColour(cr, kWhite, 0.35);
    cairo_fill(cr);
}

void paintRemoveCover(Canvas& c, const Args&, const BoardTables&) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 2, 2, w - 4, h - 6, (h - 6) / 2);
    setColour(cr, hex(0x0B1026), 0.7);
    cairo_fill(cr);
}

}  // namespace artgen
