#!/usr/bin/env bash
# A scripted run of the real window: starts build/host/vellumo on a private X
# display with a fresh home folder, creates a project from a template set,
# imports two screenshots from tests/fixtures, changes a device and a
# background, undoes, reorders, renames and quits; then starts it again and
# checks every change in projects.json. scripts/editor_run.py does the steps.
#
# Usage: scripts/editor-run.sh [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool or python3 are missing (CTest skips).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/host/vellumo}
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "editor-run: skipped, $tool is not installed (scripts/setup.sh installs it)" >&2
        exit 77
    fi
done
if [ ! -x "$binary" ]; then
    echo "editor-run: $binary is not built" >&2
    exit 1
fi

# The window is 1440 x 920 on a screen a little larger, with no window
# manager: Qt places and focuses its windows itself.
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
    python3 -B scripts/editor_run.py --binary "$binary" --fixtures tests/fixtures
