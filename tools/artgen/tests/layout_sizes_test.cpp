// Picture sizes against the layouts that place them: a size decides where a touch lands and
// whether the children a scene puts on a picture fall inside it.
#include "test_support.h"

namespace artgen::test {
namespace {

struct Size {
    int w = 0, h = 0;
};

Size sizeOf(const std::string& name) {
    const auto it = manifest().files.find(name);
    if (it == manifest().files.end()) return {};
    return {it->second.width, it->second.height};
}

TEST(LayoutSizes, ChildrenSitWhereTheLayoutsPutThem) {
    // A child at (x, y) of a picture meant to sit at its centre.
    struct Centred {
        const char* picture;
        double x, y;
    };
    const Centred centred[] = {
        {"MN_Button_1.png", 61, 60},
        {"MN_Button_4.png", 61, 60},
        {"LV_Button_1.png", 115, 115},
        {"LV_Button_4.png", 115, 115},
    };
    for (const Centred& c : centred) {
        const Size s = sizeOf(c.picture);
        EXPECT_EQ(s.w, static_cast<int>(2 * c.x)) << c.picture;
        EXPECT_EQ(s.h, static_cast<int>(2 * c.y)) << c.picture;
    }
    for (const char* full :
         {"SP_Bg.png", "MN_bg.png", "PL_BG_1.png", "PL_BG_2.png", "BG_BLACK.png",
          "PA_GameBoard.png", "PA_GameBoard1.png", "PA_GameBoard_3.png", "PA_GameBoard_5_PL.png",
          "PA_GameBoard_6_PL.png", "PA_GameBoard_6_2.png", "PA_Char_5_5.png",
          "PA_GameBoard_Snack_2.png"}) {
        EXPECT_EQ(sizeOf(full).w, 768) << full;
        EXPECT_EQ(sizeOf(full).h, 1024) << full;
    }
    // A saved-games entry centres its date at (258, 150), with the buttons at x 42 and 475.
    EXPECT_EQ(sizeOf("SG_Panel.png").w, 2 * 258);
    EXPECT_GT(sizeOf("SG_Panel.png").h, 150 + 13);
    EXPECT_LE(475 + sizeOf("SG_play.png").w / 2.0, 2 * 258);
    // The token's marker at (20, 62) lies on the token, and its foot (anchor 0.22) above its
    // bottom.
    const Size token = sizeOf("cookery_1.png");
    EXPECT_EQ(token.w, 40);
    EXPECT_GT(token.h, 62);
    EXPECT_LT(token.h, 62 + 16);
}

TEST(LayoutSizes, PopupButtonsFitTheirPanels) {
    // Buttons at W x 0.25 and W x 0.75 must stay inside the panel and clear of each other.
    const Size no = sizeOf("removeplayer_no.png"), yes = sizeOf("removeplayer_yes.png");
    for (const char* panel : {"Quit_popup.png", "SaveGame_Popup.png", "removeplayer_panel_2.png"}) {
        const Size p = sizeOf(panel);
        EXPECT_GE(p.w * 0.25 - no.w / 2.0, 0) << panel;
        EXPECT_LE(p.w * 0.75 + yes.w / 2.0, p.w) << panel;
        EXPECT_GE(p.w * 0.5, (no.w + yes.w) / 2.0) << panel << ": its buttons overlap";
    }
    // The result popup's three buttons (scale 0.8) at x 150, 345, 540.
    const Size result = sizeOf("PopUp_BG.png"), button = sizeOf("MN_Button_4.png");
    EXPECT_GE(150 - 0.4 * button.w, 0);
    EXPECT_LE(540 + 0.4 * button.w, result.w);
    // Rows of the six-player result go down to y = 170, above the buttons at y = 80.
    EXPECT_GT(170 - 30, 80 + 0.4 * button.h);
    EXPECT_GT(result.h, 470 + 40) << "the first row must be inside the popup";
    // The saved-games list: 520 x 757 with its bottom middle at (305, 30).
    const Size saved = sizeOf("SG_Popup.png");
    EXPECT_GE(saved.w, 305 + 260);
    EXPECT_GE(saved.h, 30 + 757);
    // The remove-player rows: 600 down to 270 (four seats), 620 down to 170 (six seats), the
    // close button at 80; row buttons at x 438.
    const Size list = sizeOf("removeplayer_panel_1.png"), row = sizeOf("removeplayer_box_1.png");
    EXPECT_GE(list.h, 620 + row.h / 2);
    EXPECT_GT(list.w / 2.0 + row.w / 2.0, 438 + sizeOf("removeplayer_closed.png").w / 2.0);
    EXPECT_LE(row.w, list.w);
}

TEST(LayoutSizes, ScreenElementsStayClearOfEachOther) {
    // The upper title (at x 208) must not reach the sound switch (at x 488, 122 wide), or it
    // would take the switch's touches.
    EXPECT_LE(208 + sizeOf("Title_1_1.png").w / 2.0, 488 - sizeOf("MN_Button_1.png").w / 2.0);
    // Player-count buttons stand 150 apart on the Ludo setup screen.
    EXPECT_LT(sizeOf("button_2player.png").w, 150);
    // The more-apps icon (drawn behind its frame) shows through the frame's window.
    const Size frame = sizeOf("More_App_Icon_0.png"), icon = sizeOf("More_App_Icon_1.png");
    EXPECT_LE(icon.w, frame.w);
    EXPECT_LE(0.57 * frame.h + icon.h / 2.0, frame.h);
    // Name boxes hold their name at (10, 27) and (10, 31.5) from their bottom left.
    EXPECT_GT(sizeOf("LV_C_player_name_box_1.png").h, 2 * 27);
    // Six-player rows of name boxes are 80 apart.
    EXPECT_LT(sizeOf("LV_C_player_name_box_6.png").h, 80);
}

}  // namespace
}  // namespace artgen::test
