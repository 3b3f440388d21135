/*
 * Holds the store pages of the advertised apps as compile-time string views, which need no
 * start-up work. SplashScreen::setPackageName copies them in this order into More_App_Link.
 */
#pragma once
// The maker's other apps that the main menu advertises: link k (from 1) goes with the picture
// "More_App_Icon_<k>.png".
#include <array>
#include <string_view>

namespace shell {

// Array index 0 is link 1, so moving an entry also means renumbering its picture. The size is
// written out: an eleventh entry will not compile, while removing one without lowering the size
// leaves an empty view at the end.
inline constexpr std::array<std::string_view, 10> kAdvertisedAppLinks = {
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.carromclash",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.chessbuddies",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.dotsandboxes",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.tictactoeglow",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.checkersparty",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.minigolfjourney",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.wordgarden",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.bubblepopper",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.sudokucalm",
    "https://play.google.com/store/apps/details?id=com.quillfern.brindlemark.marbleroute",
};

}  // namespace shell
