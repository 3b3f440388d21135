#!/usr/bin/python3
"""The real program in a real window on an X server (run under xvfb-run -a), driven from
outside with xdotool as a person would: mouse clicks, Escape, typing. Progress is read from the
trace file, never guessed from sleeps; where things are is read from a headless run of the same
program at the same window size (its node tree, in design units).

usage: window_test.py PROGRAM
"""
import json
import re
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

PROGRAM = os.path.abspath(sys.argv[1])
W, H = 540, 960  # fits the test's screen, so the window opens at exactly this size
TITLE = "Ludo & Ladders"
TIMEOUT = 60  # seconds for anything the game is waiting to do; generous on a loaded machine
SEAT_RGB = {1: (0xE5, 0x39, 0x35), 2: (0x43, 0xA0, 0x47), 3: (0xFD, 0xD8, 0x35), 4: (0x1E, 0x88, 0xE5)}

# Routes by touch: (seconds to wait first, picture or label to tap).
TO_LUDO_SETUP = [(5.5, "MN_play.png"), (2, "LV_ludo.png"), (2, "LV_multi_player.png"),
                 (2, "button_4player.png")]
TO_SNAKES = [(5.5, "MN_play.png"), (2, "LV_snakes_and_ladders.png"), (2, "LV_multi_player.png"),
             (2, "button_2player.png"), (0.5, "MN_play.png"), (3, "setting_1.png"),
             (1.5, "setting_4.png")]


def script_of(route):
    return [line for wait, picture in route for line in ("wait %g" % wait, "tapon " + picture)]

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def fatal(what):
    check(False, what)
    raise SystemExit(1)


# --- where things are: a headless run at the same size

def shown_nodes(tree):
    out = []

    def walk(n, shown):
        shown = shown and n["visible"] and n["sx"] != 0 and n["sy"] != 0
        if shown:
            out.append(n)
        for c in n.get("children", []):
            walk(c, shown)
    walk(tree, True)
    return out


def probe(lines, workdir, name):
    data = os.path.join(workdir, "probe-" + name)
    script = os.path.join(workdir, "probe-%s.txt" % name)
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([PROGRAM, "--headless", "--window", "%dx%d" % (W, H), "--seed", "3",
                          "--data", data, "--script", script],
                         capture_output=True, text=True, env=env, cwd=workdir, timeout=300)
    if run.returncode != 0:
        fatal("headless probe %s: %s" % (name, run.stderr[-400:]))
    return [json.loads(l) for l in run.stdout.splitlines() if l.strip()]


def route_trees(route, workdir, name):
    """The node tree in front of each tap of a route."""
    lines = [line for wait, picture in route
             for line in ("wait %g" % wait, "dump tree", "tapon " + picture)]
    return probe(lines, workdir, name)


def centre(tree, picture, n=1):
    found = [x for x in shown_nodes(tree) if x.get("picture") == picture or x.get("text") == picture]
    if len(found) < n:
        fatal("the probe shows no %s" % picture)
    return found[n - 1]["wx"], found[n - 1]["wy"]


def to_window(design):
    x, y = design
    return int(round(x / 768 * W)), int(round((1024 - y) / 1024 * H))


# --- pictures: the window through xwd, the headless frame from its PNG

def xwd_pixels(window):
    raw = subprocess.run(["xwd", "-silent", "-id", str(window)], capture_output=True,
                         check=True).stdout
    head = struct.unpack(">25I", raw[:100])
    size, width, height, order, bpp, stride, ncolors = (head[0], head[4], head[5], head[7],
                                                        head[11], head[12], head[19])
    if bpp != 32:
        fatal("xwd gave %d bits a pixel" % bpp)
    body = raw[size + ncolors * 12:]

    def at(x, y):
        p = body[y * stride + x * 4: y * stride + x * 4 + 4]
        return (p[2], p[1], p[0]) if order == 0 else (p[1], p[2], p[3])
    return width, height, at


def png_pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or kind not in (2, 6):
                fatal("unexpected PNG format in %s" % path)
        elif tag == b"IDAT":
            idat += chunk
        pos += 12 + length
    n = 4 if kind == 6 else 3
    raw, stride = zlib.decompress(idat), width * n
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = prev[i], prev[i - n] if i >= n else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, lambda x, y: tuple(rows[y][x * n:x * n + 3])


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def agreement(window, frame):
    """The share of a 12 x 20 grid where the window shows what the headless frame shows."""
    ww, wh, wat = window
    fw, fh, fat = frame
    points = [((i + 0.5) / 12, (j + 0.5) / 20) for i in range(12) for j in range(20)]
    same = sum(near(wat(int(u * ww), int(v * wh)), fat(int(u * fw), int(v * fh)), 40)
               for u, v in points)
    return same / len(points)


# --- the program in its window

class Game:
    def __init__(self, workdir, name, env, wrap=()):
        self.trace = os.path.join(workdir, name + "-trace.jsonl")
        self.err = open(os.path.join(workdir, name + "-stderr.txt"), "w+")
        self.seen = 0
        self.proc = subprocess.Popen(list(wrap) + [PROGRAM, "--window", "%dx%d" % (W, H),
                                     "--seed", "3", "--data", os.path.join(workdir, name + "-data"),
                                     "--trace", self.trace],
                                     env=env, cwd=workdir, stdout=subprocess.DEVNULL,
                                     stderr=self.err)
        self.window = self.wait_for(lambda: self.find_window(), "the game's window")

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--name", "^%s$" % TITLE],
                               capture_output=True, text=True).stdout.split()
        return int(found[0]) if found else None

    def dialogs(self, title):
        """Top-level windows other than the game's with this title, as (id, x, y, w, h)."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True,
                              text=True).stdout
        found = []
        for line in tree.splitlines():
            m = re.match(r'\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
            if m and m.group(2) == title and int(m.group(1), 16) != self.window:
                w, h, x, y = (int(m.group(i)) for i in range(3, 7))
                found.append((int(m.group(1), 16), x, y, w, h))
        return found

    def wait_for(self, test, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            got = test()
            if got:
                return got
            if self.proc.poll() is not None:
                fatal("the game ended (status %s) while waiting for %s" % (self.proc.returncode, what))
            time.sleep(0.05)
        fatal("no %s within %d s" % (what, timeout))

    def events(self):
        try:
            with open(self.trace) as f:
                return [json.loads(l) for l in f if l.endswith("\n")]
        except FileNotFoundError:
            return []

    def next_event(self, test, what, timeout=TIMEOUT):
        """The first event after the last one returned that passes test."""
        def look():
            evs = self.events()
            for i in range(self.seen, len(evs)):
                if test(evs[i]):
                    self.seen = i + 1
                    return evs[i]
            return None
        return self.wait_for(look, what, timeout)

    def scene(self, name):
        ev = self.next_event(lambda e: e["ev"] == "scene" and e["name"] == name, "scene " + name)
        # A screen takes touches once its buttons have come in; a person would wait this long.
        time.sleep(1.5)
        return ev

    def click(self, design):
        x, y = to_window(design)
        subprocess.run(["xdotool", "mousemove", "--window", str(self.window), str(x), str(y)],
                       check=True)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        time.sleep(0.1)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    def key(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", k], check=True)
            time.sleep(0.05)

    def answer(self, dialog, key):
        wid, x, y, w, h = dialog
        # With no window manager, nobody hands the box the keyboard.
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
        subprocess.run(["xdotool", "windowfocus", str(wid)], check=True)
        self.key(key)
        self.wait_for(lambda: all(d[0] != wid for d in self.all_dialogs()), "the message box to close")

    def all_dialogs(self):
        return [d for t in (TITLE, "No connection") for d in self.dialogs(t)]

    def stderr(self):
        self.err.flush()
        self.err.seek(0)
        return self.err.read()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def main():
    with tempfile.TemporaryDirectory() as workdir:
        home = os.path.join(workdir, "home")
        snaps = os.path.join(home, "Snaps")
        os.makedirs(os.path.join(home, ".config"))
        with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
            f.write('XDG_PICTURES_DIR="$HOME/Snaps"\n')
        opened = os.path.join(workdir, "opened.txt")
        browser = os.path.join(workdir, "browser")
        with open(browser, "w") as f:
            f.write('#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s"\n' % opened)
        os.chmod(browser, 0o755)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   BROWSER=browser, XDG_CURRENT_DESKTOP="", SDL_AUDIODRIVER="alsa",
                   ALSA_CONFIG_PATH=os.devnull)
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("LL_ASSET_DIR", None)

        # Where everything is, and what the screens look like, from headless runs.
        ludo_route = route_trees(TO_LUDO_SETUP, workdir, "ludo-route")
        snakes_route = route_trees(TO_SNAKES, workdir, "snakes-route")
        menu = ludo_route[0]
        setup, = probe(script_of(TO_LUDO_SETUP) + ["wait 0.5", "dump tree",
                                                   "screenshot setup.png"], workdir, "setup")
        to_board = script_of(TO_LUDO_SETUP) + ["wait 0.5", "tapon MN_play.png", "wait 2"]
        board_lines = to_board + ["dump tree", "screenshot board.png"]
        dice = {}
        for seat in range(1, 5):
            board_lines += ["dump state", "dump tree", "autoplay on", "until turn 60",
                            "autoplay off", "wait 2"]
        dumps = probe(board_lines, workdir, "board")
        board = dumps[0]
        for state, tree in zip(dumps[1::3], dumps[2::3]):
            dice.setdefault(state["match"]["currentPlayer"],
                            (state["match"]["die"]["picture"],
                             [(n["wx"], n["wy"]) for n in shown_nodes(tree)
                              if n.get("picture", "") and n["picture"].startswith("Dice_")][0]))
        yards = {}
        for seat in range(1, 5):
            yards[seat] = [(n["wx"], n["wy"]) for n in shown_nodes(board)
                           if n.get("picture") == "cookery_%d.png" % seat and n["tag"] == 0
                           and n["name"]][:4]
        quit_popup, = probe(to_board + ["key back", "wait 1.2", "dump tree"], workdir, "quit")
        save_popup, = probe(to_board + ["key back", "wait 1.2", "tapon removeplayer_yes.png",
                                        "wait 1.2", "dump tree"], workdir, "save")

        # 1. Online: splash, the link, the menus with a renamed player, a match, a roll, a move,
        # Escape back through the menus, and the exit prompt.
        game = Game(workdir, "online", env)
        try:
            game.scene("SplashScreen")
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(game.window)],
                                      capture_output=True, text=True).stdout
            check("WIDTH=%d" % W in geometry and "HEIGHT=%d" % H in geometry,
                  "the window opens %dx%d" % (W, H))
            icon = subprocess.run(["xprop", "-id", str(game.window), "_NET_WM_ICON"],
                                  capture_output=True, text=True).stdout
            check("Icon (128 x 128)" in icon, "the window carries the 128 px icon")

            game.scene("MainScreen")
            game.click(centre(menu, "More_App_Icon_0.png"))
            host = game.next_event(lambda e: e["ev"] == "host" and e["method"] == "isConnected",
                                   "the online check")
            check(host.get("result") is True, "the machine reads as online")
            link = game.wait_for(lambda: os.path.exists(opened) and open(opened).read().strip(),
                                 "the browser to be started")
            check(link.startswith("https://play.google.com/"),
                  "the link went to the system's browser: " + link)

            screens = ["GameSelection", "LevelScreen", "LevelScreen_multiplayer", None]
            for (_, picture), tree, then in zip(TO_LUDO_SETUP, ludo_route, screens):
                game.click(centre(tree, picture))
                if then:
                    game.scene(then)
            time.sleep(1)
            game.click(centre(setup, "Player 2"))
            time.sleep(1)
            game.key(*["BackSpace"] * 8)
            subprocess.run(["xdotool", "type", "--delay", "80", "Zoe"], check=True)
            game.key("Return")
            time.sleep(0.5)
            frame = xwd_pixels(game.window)
            share = agreement(frame, png_pixels(os.path.join(workdir, "setup.png")))
            check(share > 0.75, "the setup screen looks as headless (%.0f%% agree)" % (share * 100))
            game.click(centre(setup, "MN_play.png"))
            name = game.next_event(lambda e: e["ev"] == "store" and e["key"] == "Player_Name_2",
                                   "the player names stored")
            check(name["value"] == "Zoe", "typed into the edit box: %r" % name["value"])
            deal = game.next_event(lambda e: e["ev"] == "deal", "the deal")
            check(deal["seats"] == [1, 2, 3, 4], "a four-player match")
            game.scene("PlayArea")

            frame = xwd_pixels(game.window)
            share = agreement(frame, png_pixels(os.path.join(workdir, "board.png")))
            check(share > 0.85, "the board looks as headless (%.0f%% agree)" % (share * 100))
            headless = png_pixels(os.path.join(workdir, "board.png"))
            for seat, spots in yards.items():
                x, y = to_window(spots[0])
                check(near(frame[2](x, y), headless[2](x, y), 40) and
                      near(frame[2](x, y), SEAT_RGB[seat], 90),
                      "seat %d's token shows in its colour: %s" % (seat, frame[2](x, y)))
            moved = None
            seat = deal["first"]
            for _ in range(16):
                game.click(dice[seat][1] if seat in dice else dice[min(dice)][1])
                roll = game.next_event(lambda e: e["ev"] == "roll", "a roll of seat %d" % seat)
                cands = game.next_event(lambda e: e["ev"] == "candidates", "the movable tokens")
                if cands["tokens"]:
                    token = cands["tokens"][0]
                    if len(cands["tokens"]) > 1:
                        time.sleep(0.5)
                        game.click(yards[roll["seat"]][token - 1])
                    moved = game.next_event(lambda e: e["ev"] == "move", "a token to move")
                    check((moved["seat"], moved["token"]) == (roll["seat"], token),
                          "the token clicked is the one that moved")
                    break
                seat = game.next_event(lambda e: e["ev"] == "turn", "the next turn")["seat"]
                time.sleep(0.6)
            check(moved is not None and moved["cells"], "a token moved: %s" % (moved,))

            time.sleep(2)
            game.key("Escape")
            time.sleep(1.5)
            game.click(centre(quit_popup, "removeplayer_yes.png"))
            time.sleep(1.5)
            game.click(centre(save_popup, "removeplayer_no.png"))
            game.scene("LevelScreen_multiplayer")
            game.key("Escape")
            game.scene("LevelScreen")
            game.key("Escape")
            game.scene("GameSelection")
            game.key("Escape")
            game.scene("MainScreen")
            game.key("Escape")
            prompt = game.wait_for(lambda: game.dialogs(TITLE), "the exit prompt")
            game.answer(prompt[0], "Return")
            check(game.proc.wait(TIMEOUT) == 0, "Yes on the exit prompt ends the game cleanly")
            audio = [l for l in game.stderr().splitlines() if "audio" in l.lower() or "alsa" in l.lower()]
            check(len(audio) == 1, "one line about the missing sound card: %s" % audio)
        finally:
            game.stop()

        # 2. Offline: the network error, then a share from Snakes and Ladders into Pictures.
        game = Game(workdir, "offline", env, wrap=("unshare", "-rn"))
        try:
            game.scene("MainScreen")
            game.click(centre(menu, "More_App_Icon_0.png"))
            box = game.wait_for(lambda: game.dialogs("No connection"), "the network error")
            offline = game.next_event(lambda e: e["ev"] == "host" and e["method"] == "isConnected",
                                      "the online check")
            check(offline.get("result") is False, "offline, the link shows the network error")
            game.answer(box[0], "Return")
            check(not os.path.exists(opened) or open(opened).read().count("\n") == 1,
                  "offline, no browser was started")
            screens = ["GameSelection", "LevelScreen", "LevelScreen_multiplayer", None,
                       "PlayArea_Snack", None, None]
            time.sleep(1)
            for (wait, picture), tree, then in zip(TO_SNAKES, snakes_route, screens):
                game.click(centre(tree, picture))
                if then:
                    game.scene(then)
                else:
                    time.sleep(wait + 0.5)
            note = game.wait_for(lambda: game.dialogs(TITLE), "the note of the share")
            saved = game.wait_for(lambda: os.path.isdir(snaps) and os.listdir(snaps),
                                  "a picture in Pictures")
            check(saved[0].endswith(".png"), "shared into $XDG_PICTURES_DIR: %s" % saved)
            game.answer(note[0], "Return")
            game.next_event(lambda e: e["ev"] == "host" and e["method"] == "sharePhoto",
                            "the share in the trace")
        finally:
            game.stop()
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
