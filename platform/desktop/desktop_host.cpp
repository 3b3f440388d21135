/*
 * Answers the game's calls to its host, either with real dialogs, file copies and a look at the
 * network in a window, or with logged and recorded answers in a headless run. A call arrives by
 * method name; a name the host does not know is logged and skipped, with false or no value going
 * back. Replies the game waits for, such as a closed share or a failed banner, are posted to the
 * director instead of being made inside the call. A share runs from the busy indicator through
 * finding the folder and copying the picture to a message and the posted reply. The online check
 * joins the list of usable interfaces with the kernel's two route tables.
 */
#include "desktop_host.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "bridge/native_methods.h"
#include "bridge/recording_host.h"
#include "engine/backend.h"
#include "engine/director.h"
#include "engine/log.h"

// Handed to the spawned xdg-user-dir, so that it sees the same HOME and XDG settings as the game.
extern char** environ;

namespace desktop {

namespace {

// Bits of the flags column in both route tables, which the kernel prints in hexadecimal.
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;
constexpr const char* kTitle = "Ludo & Ladders";
constexpr const char* kBusyNote = "preparing the picture...";
// A share whose capture failed never reaches "sharePhoto"; the indicator must not stay for good.
constexpr double kBusyLimitSeconds = 20;
// Bounds each wait for output from xdg-user-dir; the wait starts afresh after every chunk read.
constexpr int kXdgTimeoutMs = 2000;
// Counts the first, unnumbered name too, so the last one tried ends in "(1000)".
constexpr int kMaxNameTries = 1000;

// --- the network check

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i at the end with nothing between start and i; without this test
        // they would add an empty last field and shift the column counts callers check.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole text must be hexadecimal digits: "0003" gives 3, while an empty text, "0x3", "3 " or a
// number too large for the type gives nothing.
std::optional<unsigned long long> hexNumber(std::string_view text) {
    unsigned long long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Looks at the digits and not at a number, because an IPv6 address of 32 digits does not fit in 64
// bits. An empty field does not count as zero.
bool allZero(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// Calls fn with each line without its newline. "a\nb\n" gives "a" and "b" and no empty line after
// the last newline, but a blank line in the middle is passed on as an empty view.
template <class Fn>
void forEachLine(std::string_view text, Fn fn) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        fn(text.substr(0, end));
        // Without this stop, end + 1 would wrap round to 0 for a last line with no newline and the
        // loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The route must be up and must not be one that refuses traffic: 0003 passes, 0201 fails on the
// reject bit, and text that is not hexadecimal fails too.
bool usableFlags(std::string_view hex) {
    const auto flags = hexNumber(hex);
    return flags && (*flags & kRouteUp) != 0 && (*flags & kRouteReject) == 0;
}

// A file that cannot be opened reads as empty text, so a machine without the IPv6 table simply has
// no IPv6 routes.
std::string readText(const char* path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// --- the Pictures folder

std::string homeFolder() {
    // A relative HOME is passed over for the user database; when that has no answer either, the
    // result is empty and callers must check for it.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') return home;
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        // pw_dir points into buffer, so it has to become a string before this function returns.
        return found->pw_dir;
    }
    return {};
}

// The first line `xdg-user-dir PICTURES` prints, or nothing when it cannot be run in time.
std::optional<std::string> askXdgUserDir() {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child. The copy made onto its standard output
    // does not inherit that flag and stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-user-dir";
    std::string which = "PICTURES";
    char* argv[] = {program.data(), which.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report the end of the output
    // after the child exits.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string out;
    bool timedOut = false;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = poll(&p, 1, kXdgTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        // Reached when the wait runs out or poll fails; both are treated as a timeout, so the
        // child is killed before it is waited for.
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char chunk[512];
        const ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(chunk, static_cast<size_t>(n));
        // One folder path needs far less than this; the cap keeps a runaway program from filling
        // memory.
        if (out.size() > 8192) break;
    }
    close(pipeFds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    // Collects the child on every path after a successful spawn, so no zombie process is left; a
    // signal only restarts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Output counts only after a normal exit with status 0; a child ended by a signal gives
    // nothing, whatever it printed.
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out.substr(0, out.find('\n'));
}

// The first try has no number; n = 2 adds " (2)" before ".png". Hyphens stand between hours,
// minutes and seconds where a clock would show colons, which some file systems refuse in names.
std::string datedName(std::time_t when, int n) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) local = std::tm{};
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::string name = std::string("Ludo & Ladders ") + stamp;
    if (n > 1) name += " (" + std::to_string(n) + ")";
    return name + ".png";
}

// Copies from the current position of one descriptor to the end of the file. Neither descriptor is
// closed here; that stays with the caller.
bool copyBytes(int from, int to) {
    char chunk[65536];
    for (;;) {
        const ssize_t n = read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // write may take fewer bytes than asked: if 65536 were read and 40000 written, the next
        // turn writes the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(to, chunk + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

// The host's answer after a share sheet closes comes in a later frame, as on a phone.
void postShareDismissed() {
    engine::director().post([] { bridge::native::saveShareCallback(); });
}

using Notice = engine::Backend::Notice;

// No ad network reaches the desktop: a banner asked of one fails in a later frame, as a phone's
// host reports a banner that did not load, so the mediator's pass moves on and ends with none.
bool isBannerLoad(const std::string& method) {
    static const std::set<std::string> loads{"appLovinBannerLoad", "startAppBannerLoad",
                                             "KidozBannerLoad", "facebookBannerLoad"};
    return loads.contains(method);
}

bool isBannerUnload(const std::string& method) {
    return method == "appLovinBannerUnLoad" || method == "startAppBannerUnLoad";
}

void postBannerFailed() {
    engine::director().post([] { bridge::native::failedToLoadBanner(); });
}

// Answers with dialogs and the machine's real state. The busy indicator is its only state of its
// own; everything else goes through the director's current backend.
class WindowHost final : public bridge::Host {
  public:
    // Takes the indicator down if a share was still being prepared when the host goes away.
    ~WindowHost() override { setBusy(false); }

    bool callVoid(const std::string& method) override {
        if (method == "showExitPop") {
            // Yes leaves the way closing the window does: the loop runs the background handler
            // (which writes the saved matches) and returns.
            if (window().askYesNo(kTitle, "Do you want to leave the game?")) window().requestQuit();
            return true;
        }
        if (method == "showLoadingBar") {
            setBusy(true);
            return true;
        }
        if (method == "showNetworkErrorMessage") {
            window().showMessage(Notice::Warning, "No connection",
                                 "There is no internet connection. Please connect and try again.");
            return true;
        }
        if (isBannerLoad(method)) {
            // True tells the caller that the method exists; the failure itself arrives separately
            // through the posted callback.
            postBannerFailed();
            return true;
        }
        // No banner was ever shown, so an unload succeeds with nothing to do.
        if (isBannerUnload(method)) return true;
        return unreachable(method);
    }

    bool callVoidString(const std::string& method, const std::string& arg) override {
        if (method != "sharePhoto") return unreachable(method);
        const auto when = static_cast<std::time_t>(engine::director().calendarTime());
        const std::optional<std::string> saved = copyPictureInto(arg, picturesFolder(), when);
        // Comes before the message box, so the player does not meet a wait cursor while a dialog
        // waits for an answer.
        setBusy(false);
        if (saved) {
            engine::log("Share: the picture was saved to %s", saved->c_str());
            window().showMessage(Notice::Information, kTitle, "The picture was saved to\n" + *saved);
        } else {
            window().showMessage(Notice::Error, kTitle, "The picture could not be saved.");
        }
        // Posted after a failed copy as well, since the game is told that the share closed, not
        // whether it worked.
        postShareDismissed();
        return true;
    }

    std::optional<bool> callBool(const std::string& method) override {
        if (method == "isConnected") return machineIsOnline();
        unreachable(method);
        // No value means the question could not be answered, which differs from an answer of
        // false.
        return std::nullopt;
    }

  private:
    // Held through a shared pointer so that posted watchers can tell whether the host still
    // exists.
    struct Busy {
        bool on = false;
        double until = 0;
    };

    static engine::Backend& window() { return engine::director().backend(); }

    // Returns false so that a void call can log and report itself as not delivered in one
    // statement.
    static bool unreachable(const std::string& method) {
        engine::log("Host: the desktop has no %s; call skipped", method.c_str());
        return false;
    }

    void setBusy(bool on) {
        // A repeated showLoadingBar changes nothing: the first deadline stands and no second
        // watcher is started.
        if (on == busy_->on) return;
        busy_->on = on;
        // The host may be destroyed after the backend is gone; the flag is still cleared then, but
        // there is no window to tell.
        if (engine::director().hasBackend()) window().setBusy(on, kBusyNote);
        if (!on) return;
        busy_->until = engine::director().time() + kBusyLimitSeconds;
        watchBusy(busy_);
    }

    // Looks once a frame whether the indicator has outstayed its limit.
    void watchBusy(const std::shared_ptr<Busy>& busy) {
        // The task may run after the host is destroyed. Only the host holds busy_ strongly between
        // frames, so a failed lock means that this is dangling and must not be used.
        engine::director().post([this, weak = std::weak_ptr<Busy>(busy)] {
            const std::shared_ptr<Busy> b = weak.lock();
            if (!b || !b->on) return;
            if (engine::director().time() >= b->until) {
                engine::log("Host: no picture came to share; busy indicator taken down");
                setBusy(false);
                return;
            }
            // Each post covers one look, so the watch renews itself until the flag clears, the
            // time is up or the host is gone.
            watchBusy(b);
        });
    }

    std::shared_ptr<Busy> busy_ = std::make_shared<Busy>();
};

// Shows nothing and never waits; the calls are kept for whoever drives the run.
class HeadlessHost final : public bridge::Host {
  public:
    // The answer is fixed here for the whole run, so isConnected never depends on the machine.
    explicit HeadlessHost(bool online) { recorder_.setResult("isConnected", online); }

    bool callVoid(const std::string& method) override {
        // An unknown method is turned away before the recorder, so the record holds only calls the
        // desktop supports.
        if (!known(method)) return skip(method);
        engine::log("Host (headless): %s", method.c_str());
        const bool reached = recorder_.callVoid(method);
        if (isBannerLoad(method)) postBannerFailed();
        return reached;
    }

    bool callVoidString(const std::string& method, const std::string& arg) override {
        if (!known(method)) return skip(method);
        engine::log("Host (headless): %s %s", method.c_str(), arg.c_str());
        const bool reached = recorder_.callVoidString(method, arg);
        // No file is copied; the game gets the same later callback as in a window, so its share
        // flow runs to the end.
        if (method == "sharePhoto") postShareDismissed();
        return reached;
    }

    std::optional<bool> callBool(const std::string& method) override {
        if (!known(method)) {
            skip(method);
            return std::nullopt;
        }
        return recorder_.callBool(method);
    }

  private:
    // Must be kept in step with what the window host handles, or a headless run would skip calls
    // that a window answers.
    static bool known(const std::string& method) {
        static const std::set<std::string> methods{"showExitPop", "showLoadingBar", "sharePhoto",
                                                   "isConnected", "showNetworkErrorMessage"};
        return methods.contains(method) || isBannerLoad(method) || isBannerUnload(method);
    }
    static bool skip(const std::string& method) {
        engine::log("Host (headless): the desktop has no %s; call skipped", method.c_str());
        return false;
    }

    bridge::RecordingHost recorder_;
};

}  // namespace

// An interface is listed once for each of its addresses, and the set folds these into one name. If
// the list cannot be read, the result is empty and the machine counts as offline.
std::set<std::string> usableInterfaces() {
    std::set<std::string> names;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        engine::log("Host: cannot list the network interfaces: %s", std::strerror(errno));
        return names;
    }
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        // The system may list an interface with no address, so the pointer is tested before its
        // family is read.
        if (a->ifa_addr == nullptr || a->ifa_name == nullptr) continue;
        const int family = a->ifa_addr->sa_family;
        // Other families, such as link-level entries, do not show that the interface has an IP
        // address.
        if (family != AF_INET && family != AF_INET6) continue;
        if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        names.insert(a->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

// Works on text alone, so it can be tried with made-up tables. An IPv4 row with destination
// 00000000, flags 0003 and mask 00000000 on a usable interface is enough; the same row on an
// interface outside usable is ignored.
bool hasDefaultRoute(std::string_view routeTable, std::string_view ipv6Table,
                     const std::set<std::string>& usable) {
    bool found = false;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line names them.
    forEachLine(routeTable, [&](std::string_view line) {
        const auto f = fields(line);
        // Once a route is found, later lines must not overwrite the result. The size test comes
        // before f[7] is read, and the heading line fails because its second field is not zeros.
        if (found || f.size() < 8 || !usable.contains(std::string(f[0]))) return;
        found = allZero(f[1]) && allZero(f[7]) && hexNumber(f[1]) && usableFlags(f[3]);
    });
    // destination prefix-length source prefix-length next-hop metric refcount use flags iface
    forEachLine(ipv6Table, [&](std::string_view line) {
        const auto f = fields(line);
        if (found || f.size() < 10 || !usable.contains(std::string(f[9]))) return;
        // A default route has an all-zero destination and a prefix length of 00. The length of 32
        // makes sure that the first field is a full address.
        found = f[0].size() == 32 && allZero(f[0]) && allZero(f[1]) && usableFlags(f[8]);
    });
    return found;
}

// Reads the local configuration only and contacts nobody, so true means that a way out exists, not
// that a server answers.
bool machineIsOnline() {
    const std::set<std::string> usable = usableInterfaces();
    if (usable.empty()) return false;
    return hasDefaultRoute(readText("/proc/net/route"), readText("/proc/net/ipv6_route"), usable);
}

// Empty only when neither xdg-user-dir nor the home folder gives an answer; copyPictureInto turns
// that into a failed save.
std::string picturesFolder() {
    const std::string home = homeFolder();
    if (const std::optional<std::string> named = askXdgUserDir()) {
        const std::filesystem::path path(*named);
        // It names the home folder itself when no Pictures folder is configured.
        if (path.is_absolute() &&
            path.lexically_normal() != std::filesystem::path(home).lexically_normal()) {
            return path.lexically_normal().string();
        }
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

// Creates the folder, opens the source, then claims a free name and copies. The source is closed
// once on each way out, and a half-written copy is deleted.
std::optional<std::string> copyPictureInto(const std::string& source, const std::string& folder,
                                           std::time_t when) {
    if (folder.empty()) {
        engine::log("Share: no Pictures folder to save into");
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::log("Share: cannot create %s: %s", folder.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // Checks the opened descriptor and not the path, so the file tested is the one that will be
    // read.
    if (from < 0 || fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::log("Share: %s is not a picture file that can be read", source.c_str());
        if (from >= 0) close(from);
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const std::string target = (std::filesystem::path(folder) / datedName(when, n)).string();
        // O_EXCL makes the test for an existing file and its creation one step, so two saves in
        // the same second get different names and neither overwrites the other.
        const int to = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (to < 0 && errno == EEXIST) continue;
        if (to < 0) {
            engine::log("Share: cannot write %s: %s", target.c_str(), std::strerror(errno));
            break;
        }
        const bool copied = copyBytes(from, to);
        // Some file systems report a failed write only on close, so the copy counts only if that
        // succeeds too.
        const bool closed = close(to) == 0;
        close(from);
        if (copied && closed) return target;
        engine::log("Share: writing %s failed; removed", target.c_str());
        unlink(target.c_str());
        return std::nullopt;
    }
    close(from);
    return std::nullopt;
}

std::unique_ptr<bridge::Host> makeHost(bool headless, bool headlessOnline) {
    if (headless) return std::make_unique<HeadlessHost>(headlessOnline);
    return std::make_unique<WindowHost>();
}

}  // namespace desktop
