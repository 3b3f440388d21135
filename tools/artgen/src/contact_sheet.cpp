/*
 * Draws reference pages from content that has already been made: sheets of thumbnails, a page of
 * font samples, and board pictures with the positions from the rule tables marked on them.
 * writeContactSheets sorts out the pictures and fonts and hands them on. sheetPage and Overlay
 * read finished PNGs back through loadPng, which throws if one cannot be read, so the assets have
 * to be written first. ludoOverlay and snakesOverlay pass table points to an Overlay, which
 * converts them to pixels. All pages leave through writeOpaque.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "ludo_geometry.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// A full page holds 8 x 7 = 56 pictures and measures 1408 x 1436 pixels. The 196 rows of a cell
// have to hold 6 of margin, the 148 of the thumbnail and two caption lines centred 15 and 32 below
// it.
constexpr int kColumns = 8, kRows = 7;
constexpr int kCellW = 176, kCellH = 196, kThumbW = 160, kThumbH = 148, kHeader = 64;

}  // namespace

// The caller owns the surface and must destroy it. Cairo reports failure through the status of a
// surface object and not by a null pointer, so even the failed one is released before the throw.
cairo_surface_t* loadPng(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(p.string() + ": cannot be read back");
    }
    return s;
}

// Copies the page onto an RGB24 surface, which has no alpha. A new surface starts out black, so
// whatever is transparent on the page comes out black.
void writeOpaque(cairo_surface_t* page, const fs::path& path) {
    const int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    writePng(rgb, path);
    cairo_surface_destroy(rgb);
}

namespace {

// A backdrop that lets the transparent parts of a thumbnail be told from its light parts. Squares
// are 10 pixels wide, and the clip cuts those that overshoot: a height of 148 takes 15 rows, the
// last showing only 8 pixels. The restore removes the clip, which would otherwise hide the
// captions.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            setColour(cr, (i + j) % 2 == 0 ? hex(0xD6D9E0) : hex(0xF2F3F6));
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

TextStyle label(double size, Rgb fill = kInk) {
    TextStyle s;
    s.font = kPlainFont;
    s.size = size;
    s.fill = fill;
    return s;
}

void sheetPage(const std::vector<const Made*>& items, int page, int pages, const fs::path& assets,
               const fs::path& out) {
    // Rounds up, so the page is only as tall as it needs to be: 10 pictures take (10 + 7) / 8 = 2
    // rows.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Canvas c(kColumns * kCellW, kHeader + rows * kCellH);
    cairo_t* cr = c.cr();
    setColour(cr, hex(0xFAFAFC));
    cairo_paint(cr);
    char title[128];
    std::snprintf(title, sizeof title, "Ludo & Ladders content, page %d of %d", page, pages);
    drawText(c, title, c.width() / 2.0, kHeader / 2.0, label(24));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Job& job = *items[i]->job;
        // Cells fill row by row; picture 10 lands in column 2 of row 1, at x = 352 and y = 260.
        const double x = static_cast<double>(i % kColumns) * kCellW,
                     y = kHeader + static_cast<double>(i / kColumns) * kCellH;
        const double bx = x + (kCellW - kThumbW) / 2.0, by = y + 6;
        checker(cr, bx, by, kThumbW, kThumbH);
        cairo_surface_t* pic = loadPng(assets / job.file());
        const double w = cairo_image_surface_get_width(pic),
                     h = cairo_image_surface_get_height(pic);
        // Shrinks to fit but never enlarges, because of the 1.0. A 768 x 1024 board is limited by
        // its height, 148 / 1024 = 0.145, and becomes about 111 x 148; a 48 x 48 icon keeps its
        // size.
        const double k = std::min({kThumbW / w, kThumbH / h, 1.0});
        cairo_save(cr);
        // Translating before scaling keeps the centring offset in page pixels.
        cairo_translate(cr, bx + (kThumbW - w * k) / 2, by + (kThumbH - h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, pic, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        TextStyle name = label(12.5);
        name.maxWidth = kCellW - 8;
        drawText(c, job.name, x + kCellW / 2.0, by + kThumbH + 15, name);
        char size[32];
        // Prints the size from the table, not that of the PNG just read.
        std::snprintf(size, sizeof size, "%d x %d", job.item->width, job.item->height);
        drawText(c, size, x + kCellW / 2.0, by + kThumbH + 32, label(12, hex(0x5C6B8A)));
    }
    char file[64];
    std::snprintf(file, sizeof file, "contact-sheet-%d.png", page);
    writeOpaque(c.surface(), out / file);
}

// Table positions drawn over a board picture: what the rules use, on what the player sees.
class Overlay {
  public:
    // The picture is painted unscaled from the top left corner, so marks line up only on a 768 x
    // 1024 board. The surface may be released at once, as cairo holds its own reference while it
    // is the source.
    Overlay(const fs::path& board) : c_(768, 1024) {
        cairo_surface_t* pic = loadPng(board);
        cairo_set_source_surface(c_.cr(), pic, 0, 0);
        cairo_paint(c_.cr());
        cairo_surface_destroy(pic);
    }

    // A dot on the exact point, with the text centred 0.9 of its size above it so that the point
    // stays visible.
    void mark(Point p, const std::string& text, Rgb colour, double size = 11) {
        const Px q = toPx(p);
        cairo_t* cr = c_.cr();
        circle(cr, q.x, q.y, 2.2);
        setColour(cr, colour);
        cairo_fill(cr);
        TextStyle s = label(size, kWhite);
        s.outline = 2.2;
        s.outlineColour = colour;
        drawText(c_, text, q.x, q.y - size * 0.9, s);
    }

    void cross(Point p, Rgb colour, double r = 7) {
        const Px q = toPx(p);
        cairo_t* cr = c_.cr();
        cairo_move_to(cr, q.x - r, q.y);
        cairo_line_to(cr, q.x + r, q.y);
        cairo_move_to(cr, q.x, q.y - r);
        cairo_line_to(cr, q.x, q.y + r);
        setColour(cr, colour);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }

    // A positive angle turns the box clockwise on the picture. The restore drops the rotation but
    // not the path, which is not part of cairo's saved state, so the stroke still follows the
    // turned rectangle.
    void box(Point centre, double w, double h, double degrees, Rgb colour) {
        const Px q = toPx(centre);
        cairo_t* cr = c_.cr();
        cairo_save(cr);
        cairo_translate(cr, q.x, q.y);
        cairo_rotate(cr, degrees * std::numbers::pi / 180);
        cairo_rectangle(cr, -w / 2, -h / 2, w, h);
        cairo_restore(cr);
        setColour(cr, colour);
        cairo_set_line_width(cr, 2);
        cairo_set_dash(cr, std::array{5.0, 3.0}.data(), 2, 0);
        cairo_stroke(cr);
        // Back to solid lines, since cross() and line() stroke on the same context and do not set
        // a dash.
        cairo_set_dash(cr, nullptr, 0, 0);
    }

    void line(Point a, Point b, Rgb colour, double width) {
        const Px p = toPx(a), q = toPx(b);
        cairo_move_to(c_.cr(), p.x, p.y);
        cairo_line_to(c_.cr(), q.x, q.y);
        setColour(c_.cr(), colour);
        cairo_set_line_width(c_.cr(), width);
        cairo_stroke(c_.cr());
    }

    void legend(const std::string& text) {
        TextStyle s = label(15, kWhite);
        s.outline = 3;
        s.outlineColour = kInk;
        s.maxWidth = 740;
        drawText(c_, text, 384, 1000, s);
    }

    void save(const fs::path& p) { writeOpaque(c_.surface(), p); }

  private:
    Canvas c_;
};

// The legends name some of these by hue (purple finish spots, red furniture, pink cell centres),
// so a changed colour may need changed words.
const Rgb kCellMark = hex(0x1B2A49), kColumnMark = hex(0xAD1457), kYardMark = hex(0x00695C),
          kFinishMark = hex(0x4527A0), kFurniture = hex(0xD50000);

// A plateW above 0 selects the layout with turned name plates and one die in the centre; 0 selects
// a die and a level name box for each seat. Seats index the tables from 1, while the slots within
// a seat count from 0 and are labelled from 1.
void ludoOverlay(const LudoTable& t, const fs::path& board, const fs::path& out, int plateW,
                 int plateH) {
    Overlay o(board);
    for (int n = 1; n <= t.track; ++n) o.mark(t.cell(n), std::to_string(n), kCellMark);
    for (int s = 1; s <= t.seats; ++s) {
        const auto si = static_cast<std::size_t>(s);
        for (std::size_t k = 0; k < 5; ++k)
            o.mark(t.homeColumn[si][k], "c" + std::to_string(k + 1), kColumnMark, 10);
        for (std::size_t k = 0; k < 4; ++k)
            o.mark(t.yardSlot[si][k], "y" + std::to_string(k + 1), kYardMark, 10);
        for (std::size_t k = 0; k < 4; ++k)
            o.mark(t.finishSpot[si][k], std::to_string(k + 1), kFinishMark, 9);
        o.cross(t.crown[si], kFurniture);
        if (plateW > 0) {
            o.box(t.plate[si], plateW, plateH, t.plateRotation[si], kFurniture);
        } else {
            o.cross(t.dice[si], kFurniture, 12);
            o.box(t.name[si], 220, 30, 0, kFurniture);
        }
    }
    if (plateW > 0) o.cross(t.centreDice, kFurniture, 14);
    o.legend(plateW > 0 ? "cells 1.." + std::to_string(t.track) +
                              ", c = home column, y = yard slot, purple = finish spot; red: crown "
                              "+, die +, name plate box"
                        : "cells 1..52, c = home column, y = yard slot, purple = finish spot; red: "
                          "crown +, die +, name box");
    o.save(out);
}

void snakesOverlay(const SnakesTable& t, const fs::path& board, const fs::path& out) {
    Overlay o(board);
    for (int n = 1; n <= 100; ++n) o.cross(t.cell(n), kColumnMark, 5);
    for (const Ladder& l : t.ladders) {
        o.line(t.cell(l.foot), t.cell(l.top), hex(0x00C853), 3);
        o.mark(t.cell(l.foot), "L" + std::to_string(l.foot), hex(0x1B5E20), 11);
    }
    for (const Snake& s : t.snakes) {
        // Comparing i + 1 avoids size() - 1, which would wrap round on an empty path. The label
        // below does need at least one waypoint.
        for (std::size_t i = 0; i + 1 < s.path.size(); ++i)
            o.line(s.path[i], s.path[i + 1], kFurniture, 1.5);
        for (std::size_t i = 0; i < s.path.size(); ++i) o.cross(s.path[i], kFurniture, 4);
        o.mark(s.path[0], "S" + std::to_string(s.number), kFurniture, 12);
    }
    for (std::size_t i = 0; i < t.homeSpot.size(); ++i)
        o.mark(t.homeSpot[i], "h" + std::to_string(i + 1), kYardMark, 10);
    o.legend(
        "pink + = cell centres; green = ladders foot to top; red = snake waypoints head to tail; h "
        "= home spots");
    o.save(out);
}

// Every font file under its game name, set in its face.
void fontSamples(const std::vector<Made>& made, const fs::path& out) {
    std::vector<const Job*> fonts;
    for (const Made& m : made)
        if (m.job->item->kind == Kind::Font) fonts.push_back(m.job);
    // Each font takes a band of 70 rows, its sample centred on row 55, 125 and so on.
    Canvas c(1100, 40 + 70 * static_cast<int>(fonts.size()));
    cairo_t* cr = c.cr();
    setColour(cr, hex(0xFAFAFC));
    cairo_paint(cr);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Item& it = *fonts[i]->item;
        const double y = 55 + 70.0 * static_cast<double>(i);
        TextStyle name = label(16);
        name.maxWidth = 300;
        drawText(c, fonts[i]->name, 170, y - 10, name);
        drawText(c, std::string(it.font.family) + " (" + it.font.package + ")", 170, y + 14,
                 label(13, hex(0x5C6B8A)));
        TextStyle sample = label(30);
        // The face is requested by family name and not loaded from the file's path, so the font
        // has to be installed where the sheets are drawn.
        sample.font = it.font.family;
        sample.maxWidth = 740;
        drawText(c, "Player 1  Winner  Loser  123  Ludo & Ladders", 720, y, sample);
    }
    writeOpaque(c.surface(), out);
}

}  // namespace

// Expects the pictures in assets already. Pages keep the order of made, whose elements are only
// pointed to. Without pictures no sheet is written, but the font page and the overlays still are.
void writeContactSheets(const std::vector<Made>& made, const BoardTables& boards,
                        const fs::path& assets, const fs::path& docs) {
    fs::create_directories(docs);
    std::vector<const Made*> pictures;
    for (const Made& m : made)
        if (m.job->item->kind == Kind::Picture) pictures.push_back(&m);
    const std::size_t perPage = kColumns * kRows;
    const int pages = static_cast<int>((pictures.size() + perPage - 1) / perPage);
    for (int p = 0; p < pages; ++p) {
        const auto from = static_cast<std::size_t>(p) * perPage;
        const std::vector<const Made*> page(
            pictures.begin() + static_cast<std::ptrdiff_t>(from),
            pictures.begin() +
                static_cast<std::ptrdiff_t>(std::min(pictures.size(), from + perPage)));
        sheetPage(page, p + 1, pages, assets, docs);
    }
    fontSamples(made, docs / "fonts.png");
    // Zero plate sizes choose the layout with a die at each seat. The sizes in the next two calls
    // equal those of the name_plate_5 and name_plate_6 pictures in the catalog and must follow
    // them.
    ludoOverlay(boards.four, assets / "PA_GameBoard.png", docs / "overlay-board4.png", 0, 0);
    ludoOverlay(boards.five, assets / "PA_GameBoard_5_PL.png", docs / "overlay-board5.png", 160,
                36);
    ludoOverlay(boards.six, assets / "PA_GameBoard_6_PL.png", docs / "overlay-board6.png", 150, 30);
    snakesOverlay(boards.snakes, assets / "PA_GameBoard_Snack_1.png", docs / "overlay-snakes.png");
}

}  // namespace artgen
