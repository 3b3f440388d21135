/*
 * Builds the table of content files once and turns it into a flat list of files to make. The
 * helpers in the unnamed namespace each fill one Item for a picture, a sound or a font, and
 * makeCatalog lists the results. catalog() checks the patterns against their ranges and then keeps
 * the list for the life of the program. expand() steps through the ranges of an item, gets the
 * name from formatName and appends the counter values to the fixed arguments. Its jobs point back
 * into the list they were made from, so that list must outlive them and stay unchanged.
 */
#include "catalog.h"

#include <stdexcept>

#include "painters.h"

namespace artgen {

namespace {

using R = std::vector<Range>;

// Leaves sound, standIn and font at their defaults, so a picture is always written under its own
// name. The painter receives the fixed values first and the "%d" values after them: with fixed
// {5}, PA_GameBoard_5_3.png is painted with {5, 3}. An entry without "%d" passes {} as its ranges
// and hands over the fixed values alone. Painters find their arguments by position, so changing
// the length of fixed shifts what follows.
Item pic(std::string pattern, R ranges, int w, int h, PaintFn paint, std::string what,
         Args fixed = {}) {
    Item it;
    it.kind = Kind::Picture;
    it.pattern = std::move(pattern);
    it.ranges = std::move(ranges);
    it.fixed = std::move(fixed);
    it.width = w;
    it.height = h;
    it.paint = paint;
    it.what = std::move(what);
    return it;
}

Item snd(std::string name, SoundFn sound, std::string what, std::string standIn = "") {
    Item it;
    it.kind = Kind::Sound;
    it.pattern = std::move(name);
    it.sound = sound;
    it.standIn = std::move(standIn);
    it.what = std::move(what);
    return it;
}

// The name is the one the game asks for and need not resemble the face behind it. Like a sound, a
// font has no ranges and gives exactly one job. FontSource holds bare pointers and is copied
// freely, which works because the strings are literals that live as long as the program.
Item fnt(std::string name, FontSource source, std::string what) {
    Item it;
    it.kind = Kind::Font;
    it.pattern = std::move(name);
    it.font = source;
    it.what = std::move(what);
    return it;
}

// Serves two entries, arial.ttf and Arial.ttf, which are different files where file names are
// case-sensitive.
constexpr FontSource kLiberationSans{
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2",
    "Liberation Sans"};
// The family string is the same face as kPlainFont in canvas.h, which the contact sheets use for
// their captions.
constexpr FontSource kLiberationSansBold{
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2",
    "Liberation Sans Bold"};
// The family string has to name the same face as the file at the path, since the font samples
// choose the face by family. It matches kRoundFont.
constexpr FontSource kDosisExtraBold{"/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf",
                                     "fonts-dosis", "Dosis ExtraBold"};
// The family string matches kDisplayFont.
constexpr FontSource kLeckerliOne{"/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
                                  "fonts-leckerli-one", "Leckerli One"};
// This face has no constant in canvas.h; the family given here is what the font samples ask pango
// for.
constexpr FontSource kComicNeueBold{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
                                    "fonts-comic-neue", "Comic Neue Bold"};

// Integer twins of kDesignW and kDesignH, as Item stores its size in ints. They must stay equal to
// them, or a full-screen picture no longer maps 1:1 to the design space.
constexpr int kScreenW = 768, kScreenH = 1024;

std::vector<Item> makeCatalog() {
    return {
        // Full-screen pictures: the design space, 1:1.
        pic("SP_Bg.png", {}, kScreenW, kScreenH, paintSplashBackground,
            "splash background with the app title"),
        pic("MN_bg.png", {}, kScreenW, kScreenH, paintMenuBackground, "main menu background"),
        pic("PL_BG_%d.png", {{1, 2}}, kScreenW, kScreenH, paintPlayBackground,
            "background of Ludo (1) and Snakes and Ladders (2) screens"),
        pic("BG_BLACK.png", {}, kScreenW, kScreenH, paintBlackVeil, "dimming veil behind popups"),
        pic("MN_Object_0.png", {}, 240, 240, paintMenuObject, "menu decoration: two dice", {0}),
        pic("MN_Object_1.png", {}, 260, 300, paintMenuObject,
            "menu decoration: a ladder and a snake", {1}),
        pic("MN_Object_2.png", {}, kScreenW, kScreenH, paintMenuObject,
            "menu decoration: confetti over the screen", {2}),
        // Titles: kept narrow enough that the upper one stays clear of the sound switch.
        pic("Title_1_%d.png", {{1, 4}}, 420, 200, paintTitle, "\"Ludo\" title, four shine frames",
            {1}),
        pic("Title_2_%d.png", {{1, 4}}, 560, 210, paintTitle,
            "\"Snakes & Ladders\" title, four shine frames", {2}),
        pic("SplashScreen_Loading_%d.png", {{1, 4}}, 320, 110, paintLoadingAnimation,
            "loading animation frames"),
        pic("Loading_back.png", {}, 520, 54, paintLoadingBack,
            "progress bar trough (light, tinted by the game)"),
        pic("Loading_up.png", {}, 500, 36, paintLoadingBar, "progress bar fill"),
        pic("More_App_Icon_0.png", {}, 130, 150, paintMoreAppsFrame,
            "more-apps frame; the icon shows through its window"),
        pic("More_App_Icon_%d.png", {{1, 10}}, 100, 100, paintMoreAppIcon,
            "icons of the advertised apps"),
        // The window and launcher icon, at the sizes the desktop's icon theme keeps.
        pic("AppIcon_48.png", {}, 48, 48, paintAppIcon, "the game's icon, 48 px"),
        pic("AppIcon_64.png", {}, 64, 64, paintAppIcon, "the game's icon, 64 px"),
        pic("AppIcon_128.png", {}, 128, 128, paintAppIcon, "the game's icon, 128 px"),
        pic("AppIcon_256.png", {}, 256, 256, paintAppIcon, "the game's icon, 256 px"),
        pic("AppIcon_512.png", {}, 512, 512, paintAppIcon, "the game's icon, 512 px"),

        // Round menu buttons take their icon at (61, 60).
        pic("MN_Button_%d.png", {{1, 4}}, 122, 120, paintMenuButton,
            "round button, four shimmer frames"),
        pic("MN_play.png", {}, 72, 72, paintIcon, "play icon", {kIconPlay}),
        pic("MN_sound_on.png", {}, 72, 72, paintIcon, "sound on icon", {kIconSoundOn}),
        pic("MN_sound_off.png", {}, 72, 72, paintIcon, "sound off icon", {kIconSoundOff}),
        pic("home.png", {}, 72, 72, paintIcon, "home icon", {kIconHome}),
        pic("back.png", {}, 72, 72, paintIcon, "back icon", {kIconBack}),
        pic("setting_1.png", {}, 72, 72, paintIcon, "settings gear icon", {kIconGear}),
        pic("setting_2.png", {}, 72, 72, paintIcon, "menu icon (back to the match setup)",
            {kIconMenu}),
        pic("setting_3.png", {}, 72, 72, paintIcon, "sound on icon of the settings bar",
            {kIconSoundOn}),
        pic("Setting_3_off.png", {}, 72, 72, paintIcon, "sound off icon of the settings bar",
            {kIconSoundOff}),
        pic("setting_4.png", {}, 72, 72, paintIcon, "share icon", {kIconShare}),
        pic("retry.png", {}, 72, 72, paintIcon, "play again icon", {kIconRetry}),

        // Game and mode selection: 230 x 230 buttons take their icon at (115, 115).
        pic("LV_Button_%d.png", {{1, 4}}, 230, 230, paintLevelButton,
            "big selection button, four shimmer frames"),
        pic("LV_ludo.png", {}, 160, 160, paintLevelIcon, "Ludo button icon", {0}),
        pic("LV_snakes_and_ladders.png", {}, 160, 160, paintLevelIcon,
            "Snakes and Ladders button icon", {1}),
        pic("LV_computer.png", {}, 160, 160, paintLevelIcon, "computer button icon", {2}),
        pic("LV_multi_player.png", {}, 160, 160, paintLevelIcon, "multiplayer button icon", {3}),
        // Labels hang from the button's bottom edge: their centre is at -50, -80 or -100.
        pic("LV_ludo_%d.png", {{1, 4}}, 260, 96, paintLevelLabel, "\"LUDO\" label frames", {0}),
        pic("LV_snakesandladders_%d.png", {{1, 4}}, 280, 156, paintLevelLabel,
            "\"SNAKES & LADDERS\" label frames", {1}),
        pic("LV_computer_%d.png", {{1, 4}}, 280, 96, paintLevelLabel,
            "\"VS COMPUTER\" label frames", {2}),
        pic("LV_multi_player_%d.png", {{1, 4}}, 280, 196, paintLevelLabel,
            "\"MULTI PLAYER\" label frames", {3}),

        // Setup screens.
        pic("LV_C_color_box.png", {}, 740, 800, paintColourFrame,
            "frame of the computer-match setup"),
        pic("LV_C_Color1_%d.png", {{1, 4}}, 100, 100, paintColourSwatch, "colour buttons", {0}),
        pic("LV_C_Color2_%d.png", {{1, 4}}, 100, 100, paintColourSwatch, "selected colour marker",
            {1}),
        pic("LV_C_player_name_box_%d.png", {{1, 6}}, 320, 58, paintNameBox,
            "player name boxes by colour"),
        pic("player_name_editbox.png", {}, 702, 113, paintNamePlate,
            "name plate (also behind the typed name)"),
        pic("player_name_editbox1.png", {}, 602, 110, paintEditBoxBack, "name edit box background"),
        pic("color_box.png", {}, 730, 600, paintPlayersFrame, "frame of the multiplayer setup"),
        pic("button_%dplayer.png", {{2, 6}}, 136, 120, paintPlayerCountButton,
            "player count buttons"),
        pic("selected_frame.png", {}, 66, 112, paintSelectedFrame,
            "frame around a chosen token (its ring sits on the token, not its foot)"),
        pic("choice_box_1.png", {}, 700, 170, paintChoiceBox,
            "highlight of the chosen two-player pair", {0}),
        pic("choice_box_2_cover.png", {}, 700, 170, paintChoiceBox, "cover of the other pair", {1}),
        pic("color_green_no_selected.png", {}, 60, 60, paintTick, "empty tick", {0}),
        pic("color_green_selected.png", {}, 60, 60, paintTick, "filled tick", {1}),
        pic("loadSavedGame.png", {}, 320, 90, paintWordButton, "\"SAVED GAMES\" button",
            {kWordSavedGames}),

        // Saved-games list: the panel holds the 520 x 757 list from (45, 30).
        pic("SG_Popup.png", {}, 610, 860, paintPopupPanel, "saved-games panel", {kPopupSavedGames}),
        pic("SG_Panel.png", {}, 516, 176, paintSavedEntry, "saved-games list entry"),
        pic("Close.png", {}, 70, 70, paintRoundButton, "close button", {kIconClose}),
        pic("SG_close.png", {}, 64, 64, paintRoundButton, "delete a saved game", {kIconDelete}),
        pic("SG_play.png", {}, 64, 64, paintRoundButton, "resume a saved game", {kIconPlay}),
        pic("name_plate_6_%d.png", {{1, 6}}, 150, 30, paintSeatNamePlate,
            "name plates (six-player board, saved list)"),
        pic("name_plate_5_%d.png", {{1, 5}}, 160, 36, paintSeatNamePlate,
            "name plates (five-player board)"),

        // Match screens.
        pic("SG_Back.png", {}, 100, 100, paintRoundButton, "board back button", {kIconBack}),
        pic("removeplayer_btn.png", {}, 100, 100, paintRoundButton, "remove-player button",
            {kIconRemovePlayer}),
        pic("colour_invert.png", {}, 80, 80, paintRoundButton, "board picture switch",
            {kIconSwitchBoard}),
        pic("PA_Panel_%d.png", {{0, 1}}, 280, 150, paintSeatPanel,
            "seat panel (0 idle, 1 on turn); the die sits at (213, 75) from its top-left"),
        pic("PopUp_BG.png", {}, 690, 600, paintPopupPanel, "result popup", {kPopupResult}),
        pic("Quit_popup.png", {}, 580, 380, paintPopupPanel, "quit popup", {kPopupQuit}),
        pic("SaveGame_Popup.png", {}, 580, 420, paintPopupPanel, "save popup", {kPopupSave}),
        pic("removeplayer_panel_1.png", {}, 560, 760, paintPopupPanel, "remove-player list panel",
            {kPopupRemoveList}),
        pic("removeplayer_panel_2.png", {}, 580, 360, paintPopupPanel, "remove-player confirmation",
            {kPopupRemoveConfirm}),
        pic("removeplayer_box_%d.png", {{1, 6}}, 470, 80, paintRemoveRow,
            "remove-player rows by colour"),
        pic("removeplayer_black_box.png", {}, 470, 80, paintRemoveCover,
            "cover of a seat that cannot be removed"),
        pic("removeplayer_closed.png", {}, 64, 64, paintRoundButton, "remove this seat",
            {kIconRemove}),
        pic("removeplayer_back.png", {}, 200, 70, paintWordButton, "\"BACK\" button", {kWordBack}),
        pic("removeplayer_no.png", {}, 200, 84, paintWordButton, "\"NO\" button", {kWordNo}),
        pic("removeplayer_yes.png", {}, 200, 84, paintWordButton, "\"YES\" button", {kWordYes}),

        // Pieces. A token's foot is its anchor (0.5, 0.22); its marker sits at (20, 62).
        pic("cookery_%d.png", {{1, 6}}, 40, 66, paintToken, "tokens by colour"),
        pic("cookery_star_%d.png", {{1, 3}}, 34, 34, paintTokenStar, "movable-token marker frames"),
        pic("Dice_%d.png", {{1, 6}}, 90, 90, paintDiceFace, "die faces", {0}),
        pic("Dice_Run_%d.png", {{1, 8}}, 90, 90, paintDiceRoll, "rolling die frames", {0}),
        pic("Dice_%d_%d.png", {{1, 6}, {1, 6}}, 90, 90, paintDiceFace,
            "die faces by colour and value"),
        pic("Dice_Run_%d_%d.png", {{1, 6}, {1, 8}}, 90, 90, paintDiceRoll,
            "rolling die frames by colour"),
        // The rank is written by the game at (50, 20) on "_sp_taj_4.png", so that one has none.
        pic("_sp_taj_%d.png", {{1, 6}}, 100, 84, paintCrown, "crowns by rank"),
        pic("star_lighting.png", {}, 200, 200, paintStarLighting, "turning light behind a crown"),

        // Boards: 768 x 1024, drawn at (384, 512), so table positions map 1:1 to pixels.
        pic("PA_GameBoard.png", {}, kScreenW, kScreenH, paintLudoBoard, "four-player board",
            {4, 1}),
        pic("PA_GameBoard_%d.png", {{1, 4}}, kScreenW, kScreenH, paintLudoBoard,
            "four-player board with colour %d at the bottom left", {4}),
        pic("PA_GameBoard1.png", {}, kScreenW, kScreenH, paintBoardUnderlay,
            "frame and shadow under the four-player and snakes boards"),
        pic("PA_GameBoard_5_PL.png", {}, kScreenW, kScreenH, paintLudoBoard, "five-player board",
            {5, 1}),
        pic("PA_GameBoard_6_PL.png", {}, kScreenW, kScreenH, paintLudoBoard, "six-player board",
            {6, 1}),
        pic("PA_GameBoard_5_%d.png", {{1, 5}}, kScreenW, kScreenH, paintSeatHighlight,
            "five-player board: highlight of the colour on turn", {5}),
        pic("PA_GameBoard_6_%d.png", {{1, 6}}, kScreenW, kScreenH, paintSeatHighlight,
            "six-player board: highlight of the colour on turn", {6}),
        pic("PA_Char_4_%d.png", {{1, 4}}, kScreenW, kScreenH, paintSeatCharacter,
            "four-player board: character over an empty seat", {4}),
        pic("PA_Char_5_%d.png", {{1, 5}}, kScreenW, kScreenH, paintSeatCharacter,
            "five-player board: character over an empty seat", {5}),
        pic("PA_Char_6_%d.png", {{1, 6}}, kScreenW, kScreenH, paintSeatCharacter,
            "six-player board: character over an empty seat", {6}),
        pic("PA_GameBoard_Snack_%d.png", {{1, 2}}, kScreenW, kScreenH, paintSnakesBoard,
            "Snakes and Ladders boards (day, night)"),

        snd("Dice.mp3", soundDice, "dice rattle"),
        snd("Button_Click.mp3", soundButtonClick, "button click"),
        snd("tap button.mp3", soundTap, "settings bar tap"),
        snd("tools_picked.mp3", soundTokenStep, "token hop"),
        snd("cookeryback.m4a", soundCaptureWalkBack, "captured token walking back", ".wav"),
        snd("achievement.mp3", soundAchievement, "token reaches the finish"),
        snd("Title.mp3", soundTitle, "title jingle"),
        snd("Title1.mp3", soundTitle1, "second title jingle"),
        snd("Change_Sound.mp3", soundTurnChange, "turn change chime"),
        snd("bg_music.mp3", soundBackgroundMusic, "looping background tune"),

        fnt("arial.ttf", kLiberationSans, "Liberation Sans"),
        fnt("Arial.ttf", kLiberationSans, "Liberation Sans (the font name \"Arial\")"),
        fnt("arialbd.ttf", kLiberationSansBold, "Liberation Sans Bold"),
        fnt("angrybirds_regular.ttf", kDosisExtraBold, "Dosis ExtraBold (bold rounded)"),
        fnt("BD_Cartoon_Shout.ttf", kLeckerliOne, "Leckerli One (fat cartoon lettering)"),
        fnt("Marker Felt.ttf", kComicNeueBold, "Comic Neue Bold (marker hand)"),
    };
}

}  // namespace

// Counts exactly the pairs that formatName replaces, so the check in catalog() guarantees one
// value for each. Other printf forms such as "%02d" are not recognised by either function.
int placeholderCount(const std::string& pattern) {
    int n = 0;
    // The search resumes two characters on, just behind the pair it found. In "Dice_%d_%d.png" it
    // stops at 5 and 8 and returns 2.
    for (std::size_t p = pattern.find("%d"); p != std::string::npos; p = pattern.find("%d", p + 2))
        ++n;
    return n;
}

// Fills in the values from left to right, without padding: "Dice_%d_%d.png" with {2, 3} becomes
// "Dice_2_3.png". Values beyond the last placeholder are ignored, and a pattern without one comes
// back unchanged.
std::string formatName(const std::string& pattern, const std::vector<int>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The bound keeps a '%' at the very end an ordinary character, and a '%' before anything
        // but 'd' is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            // at() throws std::out_of_range when there are fewer values than placeholders, instead
            // of reading past the end.
            out += std::to_string(values.at(next++));
            // Steps over the 'd'; the loop's own increment steps over the '%'.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Returns the same list on each call, so Item addresses taken from it, such as those in the jobs
// of expand(catalog()), stay valid until the program ends.
const std::vector<Item>& catalog() {
    // The initialiser runs on the first call, and the language makes other threads wait for it. If
    // it throws, the list does not count as initialised and the next call tries again.
    static const std::vector<Item> items = [] {
        std::vector<Item> list = makeCatalog();
        // Only the pattern is counted, so a "%d" in the description, as in that of
        // PA_GameBoard_%d.png, needs no range. Too few ranges would make formatName throw later
        // on, and too many would make expand() produce the same name several times; checking here
        // stops both before a file is made.
        for (const Item& it : list)
            if (placeholderCount(it.pattern) != static_cast<int>(it.ranges.size()))
                throw std::logic_error(it.pattern + ": one range is needed per %d");
        return list;
    }();
    return items;
}

std::string Job::file() const {
    if (item->standIn.empty()) return name;
    const std::size_t dot = name.rfind('.');
    return name.substr(0, dot) + item->standIn;
}

// Jobs keep the order of the items. The vector must not be a temporary, as each job stores the
// address of its Item. Each range needs first <= last, because a counter goes back only when it
// equals last.
std::vector<Job> expand(const std::vector<Item>& items) {
    std::vector<Job> jobs;
    for (const Item& it : items) {
        // One counter for each "%d", starting at the first value of its range. An item without
        // ranges has no counters and still gets one job, since the job is made before the counters
        // are tested.
        std::vector<int> values;
        for (const Range& r : it.ranges) values.push_back(r.first);
        while (true) {
            Job job{&it, formatName(it.pattern, values), it.fixed};
            // The counters go behind the fixed values, the order Args promises to painters: fixed
            // {4} with counter 2 gives {4, 2}.
            job.args.insert(job.args.end(), values.begin(), values.end());
            jobs.push_back(std::move(job));
            // Odometer over the ranges, the last "%d" turning fastest.
            int k = static_cast<int>(values.size()) - 1;
            // Each counter that stands at its last value goes back to its first and passes the
            // step to its left neighbour. For Dice_Run_%d_%d.png, with ranges 1..6 and 1..8, the
            // values {1, 8} reset the right one to 1 and raise the left one, giving {2, 1}. The
            // signed index lets k drop to -1.
            while (k >= 0 && values[static_cast<std::size_t>(k)] ==
                                 it.ranges[static_cast<std::size_t>(k)].last) {
                values[static_cast<std::size_t>(k)] = it.ranges[static_cast<std::size_t>(k)].first;
                --k;
            }
            // No counter was left to raise, so all combinations are done: {6, 8} is the last of
            // the 48 in that example. An item without ranges arrives here with k = -1 after its
            // single job.
            if (k < 0) break;
            ++values[static_cast<std::size_t>(k)];
        }
    }
    return jobs;
}

}  // namespace artgen
