#!/usr/bin/env bash
# Installs the build into a fresh prefix, validates the desktop entry and the AppStream metainfo,
# makes the prefix read-only and plays the installed program headless from another folder.
# usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/ludo-ladders share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/ludo-ladders/manifest.json share/ludo-ladders/MN_bg.png; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for size in 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  # The PNG header's width and height must be the folder's size.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}px icon is ${w}x${h}"
done

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml"
grep -q '<release version=' "$prefix/share/metainfo/$app.metainfo.xml" || fail "no release entry"
grep -q '<screenshot' "$prefix/share/metainfo/$app.metainfo.xml" || fail "no screenshots"

# Read-only, and (for a root that could write anyway) checked unchanged after the run.
chmod -R a-w "$prefix"
before=$(find "$prefix" -printf '%p %s %T@\n' | sort)

elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/xdg"
cd "$elsewhere"
printf 'wait 5.5\ndump state\nscreenshot menu.png\n' > script.txt
status=0
env -u LL_ASSET_DIR XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=dummy \
  "$prefix/bin/ludo-ladders" --headless --seed 1 --script script.txt \
  > out.jsonl 2> err.txt || status=$?
[ "$status" = 0 ] || { cat err.txt >&2; fail "the installed program exited with $status"; }

grep -q '"scene":"MainScreen"' out.jsonl || fail "the main menu did not come up: $(tail -c 300 out.jsonl)"
if grep -Ei 'not found|cannot (load|open|read)|no such' err.txt; then
  fail "the installed program missed some of its content"
fi
grep -qF "Content from $prefix/share/ludo-ladders" err.txt ||
  fail "the content was not taken from the prefix: $(grep 'Content from' err.txt)"
[ -s menu.png ] || fail "no screenshot"
[ -f "$work/xdg/ludo-ladders/store.sqlite" ] || fail "the store is not in \$XDG_DATA_HOME/ludo-ladders"

after=$(find "$prefix" -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the run changed the install prefix"
echo "installed, validated and played from a read-only prefix"
