#!/usr/bin/env bash
# The whole job in the real window: starts build/host/vellumo on a private X
# display with a fresh home folder, creates a project from a template set,
# imports two screenshots, changes a background and a caption, exports the
# pages at two sizes into the dated folder and checks the files and the
# return to the home screen. scripts/export_run.py does the steps, with the
# driver of scripts/editor_run.py.
#
# Usage: scripts/export-run.sh [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool, python3 or the driver are missing
# (CTest skips).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/host/vellumo}
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "export-run: skipped, $tool is not installed (scripts/setup.sh installs it)" >&2
        exit 77
    fi
done
if [ ! -f scripts/editor_run.py ]; then
    echo "export-run: skipped, scripts/editor_run.py (the window driver) is not here yet" >&2
    exit 77
fi
if [ ! -x "$binary" ]; then
    echo "export-run: $binary is not built" >&2
    exit 1
fi

exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
    python3 scripts/export_run.py --binary "$binary" --fixtures tests/fixtures
