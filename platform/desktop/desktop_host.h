#pragma once
// The host activity's role on the desktop. In a window: message boxes for the exit prompt and
// the network error, a wait cursor while a share is prepared, a shared picture copied into the
// user's Pictures folder, and a real check of the machine's network. Headless runs must never
// block and must replay the same on any machine, so there a host answers the same questions
// (the online check from the command line, never from the network), records every call and
// shows nothing.
// Links are opened by the engine (http and https only, no shell); no ad network is reachable,
// so a banner asked of one fails in a later frame.
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "bridge/host.h"

namespace desktop {

// --- the network check: an interface that is up, not loopback, with an address, and a default
// route through one of them
[[nodiscard]] std::set<std::string> usableInterfaces();
// routeTable is the text of /proc/net/route, ipv6Table that of /proc/net/ipv6_route.
[[nodiscard]] bool hasDefaultRoute(std::string_view routeTable, std::string_view ipv6Table,
                                   const std::set<std::string>& usable);
[[nodiscard]] bool machineIsOnline();

// --- shared pictures
// The user's Pictures folder: what `xdg-user-dir PICTURES` names (run without a shell), else
// $HOME/Pictures. Not created here.
[[nodiscard]] std::string picturesFolder();
// Copies the picture at source into folder (created when missing) under a name made from the
// local time, never replacing a file that is there. The new file's path, or nothing (with a log
// line) when it could not be written.
[[nodiscard]] std::optional<std::string> copyPictureInto(const std::string& source,
                                                         const std::string& folder,
                                                         std::time_t when);

// Either host; headless or not, the caller installs it with bridge::setCurrentHost and keeps it
// alive while the game runs. headlessOnline is what a headless host answers to "isConnected";
// the window host asks the machine.
[[nodiscard]] std::unique_ptr<bridge::Host> makeHost(bool headless, bool headlessOnline);

}  // namespace desktop
