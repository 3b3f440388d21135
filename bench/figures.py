#!/usr/bin/python3
"""Takes every performance figure and prints one table of ratios with their targets.

Each ratio compares two measurements taken in this same run. The window figures need a display
(scripts/bench starts this under xvfb-run); the in-process ones come from ll_bench's JSON.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROUTE_TO_SETUP = """wait 5.5
tapon MN_play.png
wait 2
tapon LV_ludo.png
wait 2
tapon LV_multi_player.png
wait 2
"""

# A four-seat match played by the bot from the deal to the result.
FOUR_SEAT_AUTOPLAY = ROUTE_TO_SETUP + """tapon button_4player.png
wait 1
tapon MN_play.png
wait 3
autoplay on
until result 10800
quit
"""

# The six-player board with its tokens pulsing after a roll, seen for a few seconds.
SIX_PLAYER_BOARD = ROUTE_TO_SETUP + """tapon button_6player.png
wait 1
tapon MN_play.png
wait 4
autoplay on
wait 6
quit
"""

# One frame, then a line on standard output: the first frame has been presented.
FIRST_FRAME = """wait 0.0167
dump tree
quit
"""


# The ll_bench figures the table reads (the others are for looking at by hand).
TABLE_BENCHMARKS = "BusiestScene|StoreSetBeside|StoreRewriteWholeFile|OpenSavedGamesPopup"


class Bench:
    def __init__(self, build, work):
        self.game = os.path.join(build, "platform/desktop/ludo-ladders")
        self.minimal = os.path.join(build, "bench/ll_minimal_window")
        self.seed_saves = os.path.join(build, "bench/ll_seed_saves")
        self.bench = os.path.join(build, "bench/ll_bench")
        self.work = work
        self.count = 0

    def fresh_dir(self):
        self.count += 1
        path = os.path.join(self.work, "data%d" % self.count)
        os.makedirs(path)
        return path

    def script(self, text):
        self.count += 1
        path = os.path.join(self.work, "script%d.txt" % self.count)
        with open(path, "w") as f:
            f.write(text)
        return path

    def game_command(self, script, data, headless=False, seed=1):
        cmd = [self.game, "--script", script, "--data", data, "--seed", str(seed)]
        return cmd + (["--headless"] if headless else ["--window", "1080x1920"])


def run_measured(cmd, env=None):
    """Runs cmd to its end: (wall seconds, peak resident KB, standard output)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit("%s failed with status %d" % (cmd[0], proc.returncode))
    return wall, usage.ru_maxrss, out.decode()


def time_to_first_line(cmd, env=None):
    """Seconds from starting cmd to the first line it writes on standard output."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    line = proc.stdout.readline()
    elapsed = time.monotonic() - start
    proc.stdout.read()
    proc.wait()
    if not line:
        sys.exit("%s wrote nothing" % cmd[0])
    return elapsed


def window_env():
    env = dict(os.environ)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def median_of(runs, measure):
    # A first run warms the page cache for both sides alike.
    measure()
    return statistics.median(measure() for _ in range(runs))


def headless_speed(b, seeds, runs=3):
    """Virtual and wall seconds of one whole run per seed: the quickest of `runs` runs of it,
    since whatever else the machine does only ever adds to the same work."""
    played = wall = 0.0
    script = b.script(FOUR_SEAT_AUTOPLAY)
    for seed in range(1, seeds + 1):
        best = None
        for _ in range(runs):
            seconds, _, out = run_measured(
                b.game_command(script, b.fresh_dir(), headless=True, seed=seed))
            result = json.loads(out.strip().splitlines()[-1])
            if not result.get("found"):
                sys.exit("the autoplay match of seed %d did not reach its result" % seed)
            best = seconds if best is None else min(best, seconds)
        played += result["t"]
        wall += best
    return played, wall


def window_memory(b):
    env = window_env()
    _, game_kb, _ = run_measured(b.game_command(b.script(SIX_PLAYER_BOARD), b.fresh_dir()), env)
    _, minimal_kb, _ = run_measured([b.minimal, "3"], env)
    return game_kb / 1024.0, minimal_kb / 1024.0


def first_frame(b, runs, data=None):
    env = window_env()
    script = b.script(FIRST_FRAME)
    return median_of(runs, lambda: time_to_first_line(
        b.game_command(script, data if data else b.fresh_dir()), env))


def minimal_first_frame(b, runs):
    env = window_env()
    return median_of(runs, lambda: time_to_first_line([b.minimal, "0"], env))


def run_ll_bench(b):
    out = os.path.join(b.work, "ll_bench.json")
    subprocess.run([b.bench, "--benchmark_out=" + out, "--benchmark_out_format=json",
                    "--benchmark_filter=" + TABLE_BENCHMARKS, "--benchmark_repetitions=3",
                    "--benchmark_report_aggregates_only=true"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    with open(out) as f:
        rows = json.load(f)["benchmarks"]
    return {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build folder")
    parser.add_argument("--runs", type=int, default=7, help="runs of each timed launch")
    parser.add_argument("--seeds", type=int, default=5, help="autoplay matches played")
    args = parser.parse_args()

    rows = []  # (figure, measured, compared with, ratio text, target text, met)

    def add(figure, a, b_text, ratio, target, met, fmt="%.2f"):
        rows.append((figure, a, b_text, fmt % ratio, target, "yes" if met else "NO"))

    with tempfile.TemporaryDirectory(prefix="ll-bench-") as work:
        b = Bench(args.build, work)

        game_mb, minimal_mb = window_memory(b)
        add("1 Memory, six-player board, window 1080x1920", "%.0f MB" % game_mb,
            "minimal SDL %.0f MB" % minimal_mb, game_mb - minimal_mb, "<= 60 MB more",
            game_mb - minimal_mb <= 60, "+%.0f MB")

        game_s = first_frame(b, args.runs)
        minimal_s = minimal_first_frame(b, args.runs)
        add("2 Start to first presented frame", "%.0f ms" % (game_s * 1000),
            "minimal SDL %.0f ms" % (minimal_s * 1000), game_s / minimal_s, "<= 1.5x",
            game_s / minimal_s <= 1.5, "%.2fx")

        figures = run_ll_bench(b)

        def ns(name):
            return figures[name]["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[
                figures[name]["time_unit"]]

        engine_ns, raw_ns = ns("BM_BusiestSceneEngineDraw"), ns("BM_BusiestSceneRawGeometry")
        add("3 Draw overhead, busiest scene (software)", "%.2f ms" % (engine_ns / 1e6),
            "raw SDL_RenderGeometry %.2f ms" % (raw_ns / 1e6), engine_ns / raw_ns, "<= 1.3x",
            engine_ns / raw_ns <= 1.3, "%.2fx")

        update_ns = ns("BM_BusiestSceneUpdate")
        add("4 Update cost, busiest scene", "%.0f us" % (update_ns / 1e3),
            "its draw %.2f ms" % (engine_ns / 1e6), update_ns / engine_ns, "<= 0.1",
            update_ns / engine_ns <= 0.1, "%.3f")

        played, wall = headless_speed(b, args.seeds)
        add("5 Headless speed, 4-seat autoplay", "%.0f s played" % played,
            "in %.2f s wall" % wall, played / wall, ">= 5,000x", played / wall >= 5000, "%.0fx")

        beside_ns, empty_ns = ns("BM_StoreSetBeside/5242880"), ns("BM_StoreSetBeside/0")
        add("6a Store set, 5 MB document beside", "%.1f us" % (beside_ns / 1e3),
            "empty store %.1f us" % (empty_ns / 1e3), beside_ns / empty_ns, "<= 1.5x",
            beside_ns / empty_ns <= 1.5, "%.2fx")
        rewrite_ns = ns("BM_StoreRewriteWholeFile/5242880")
        add("6b Store set vs rewriting the file", "%.1f us" % (beside_ns / 1e3),
            "whole-file rewrite %.1f ms" % (rewrite_ns / 1e6), rewrite_ns / beside_ns,
            ">= 200x faster", rewrite_ns / beside_ns >= 200, "%.0fx")

        popup = figures["BM_OpenSavedGamesPopup/1000/iterations:5"]
        longest = popup["longest_over_median"]
        add("7a 1,000 saves: popup opening frames",
            "longest frame %.1f ms" % popup["longest_frame_ms"],
            "median frame %.1f ms" % popup["median_frame_ms"], longest, "<= 2x", longest <= 2,
            "%.2fx")

        saves_dir = b.fresh_dir()
        subprocess.run([b.seed_saves, saves_dir, "1000"], check=True)
        with_saves = first_frame(b, args.runs, saves_dir)
        without = first_frame(b, args.runs)
        add("7b 1,000 saves: launch to first frame", "%.0f ms" % (with_saves * 1000),
            "no saves %.0f ms" % (without * 1000), with_saves / without, "<= 1.5x",
            with_saves / without <= 1.5, "%.2fx")

    header = ("figure", "measured", "compared with", "ratio", "target", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    for r in [header, tuple("-" * w for w in widths)] + rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
    return 0 if all(r[5] == "yes" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
