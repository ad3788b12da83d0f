#!/usr/bin/env bash
# The whole job in the real window, under Xvfb: a fresh data folder, a new
# project from a template set, the editor's Export button, two sizes into the
# folder, and then the files (names, pixel sizes, RGB without alpha, one per
# page and size) and the return to the home screen.
#
# Usage: scripts/export-run.sh [build dir]   (default: build)
# Exits 0 after "export-run: skipped ..." when xvfb-run, xdotool, ImageMagick
# or the program are missing. Screenshots of every step stay in the run's
# folder, printed at the end, for a look when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
program="$build/host/vellumo"

skip() { echo "export-run: skipped: $*"; exit 0; }
for tool in xvfb-run xdotool import convert python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x "$program" ] || skip "$program is not built"

# Runs itself again inside a fresh X server.
if [ -z "${EXPORT_RUN_INSIDE:-}" ]; then
    export EXPORT_RUN_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

run=$(mktemp -d /tmp/export-run.XXXXXX)
export HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" XDG_RUNTIME_DIR="$run/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME/Documents" "$HOME/Downloads"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/user-dirs.dirs" <<DIRS
XDG_DOCUMENTS_DIR="\$HOME/Documents"
XDG_DOWNLOAD_DIR="\$HOME/Downloads"
DIRS

step=0
fail() {
    echo "export-run: FAILED: $*" >&2
    echo "export-run: screenshots and log in $run" >&2
    exit 1
}
shot() {
    step=$((step + 1))
    import -window root "PNG24:$run/$(printf '%02d' "$step")-$1.png"
}
keys() { xdotool key --delay 120 "$@"; sleep 0.4; }
# Clicks at (x, y) of the window's content.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}

"$program" >"$run/vellumo.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(xdotool search --sync --onlyvisible --name '^Vellumo$' | head -n 1) || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$window")"
width=$WIDTH
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# A first start plays the whole splash.
sleep 4.5
shot home

# New project: Tab reaches "New project"; in its sheet focus starts in the
# name field, followed by the five canvas chips, the "Blank" card and the
# first template set's card.
keys Tab Return
sleep 0.8
xdotool key ctrl+a
xdotool type --delay 40 "Launch Day"
keys Tab Tab Tab Tab Tab Tab Tab space
shot new-project
# Back to the name field, whose Return creates the project and opens it.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
sleep 1.5
shot editor

# The top bar's Export button, 16 from the right edge, in a bar 56 high.
click_at $((width - 56)) 28
sleep 1
shot export-sheet
# Focus starts on the first chip, the project's own size (6.9").
# Six Tabs reach "Play phone"; eight more reach the Export button past the
# other chips and the two destinations (the folder is chosen already).
keys Tab Tab Tab Tab Tab Tab space
keys Tab Tab Tab Tab Tab Tab Tab Tab
shot two-sizes
keys Return

folder=""
for _ in $(seq 1 120); do
    folder=$(find "$HOME/Downloads/Vellumo" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
    if [ -n "$folder" ] && [ "$(find "$folder" -name '*.png' | wc -l)" -ge 10 ]; then break; fi
    sleep 0.5
done
sleep 2
shot after-export
[ -n "$folder" ] || fail "no export folder under $HOME/Downloads/Vellumo"

# Five pages at two sizes: 6.9" and Play phone, portrait.
python3 - "$folder" <<'PY' || fail "the exported files are not as expected"
import os, re, struct, sys
folder = sys.argv[1]
if not re.fullmatch(r"launch-day-\d{8}-\d{6}", os.path.basename(folder)):
    sys.exit(f"folder name {os.path.basename(folder)}")
expected = {}
for label, size in (("6-9-", (1290, 2796)), ("Play-phone", (1080, 1920))):
    for page in range(1, 6):
        expected[f"Launch_Day_{label}_{page:02d}.png"] = size
names = sorted(os.listdir(folder))
if names != sorted(expected):
    sys.exit(f"files {names}")
for name, (w, h) in expected.items():
    with open(os.path.join(folder, name), "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{name} is not a PNG")
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    if (width, height) != (w, h) or depth != 8 or colour != 2:
        sys.exit(f"{name}: {width} x {height}, depth {depth}, colour type {colour}")
print(f"export-run: {len(names)} images in {folder}")
PY

# Back home: the project was saved, and the accent Export pill is gone.
projects="$HOME/Documents/vellumo/projects.json"
grep -q '"Launch Day"' "$projects" || fail "the project was not saved in $projects"
pixel=$(convert "$run/$(printf '%02d' "$step")-after-export.png" -crop "1x1+$((X + width - 56))+$((Y + 28))" \
    -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
IFS=, read -r r g b <<<"$pixel"
if [ "$g" -gt 150 ] && [ "$r" -lt 90 ]; then
    fail "the editor is still shown (the Export pill at ($((width - 56)), 28) is $pixel)"
fi
echo "export-run: passed; screenshots in $run"
