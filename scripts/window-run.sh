#!/usr/bin/env bash
# Runs one scripted drive of the real window, scripts/NAME_run.py, on a
# private X display: the shape editor-run.sh and export-run.sh share.
#
# Usage: scripts/window-run.sh NAME [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool or python3 are missing (CTest skips).
set -euo pipefail
cd "$(dirname "$0")/.."

name=$1
binary=${2:-build/host/vellumo}
for tool in xvfb-run xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$name-run: skipped, $tool is not installed (scripts/setup.sh installs it)" >&2
        exit 77
    fi
done
if [ ! -x "$binary" ]; then
    echo "$name-run: $binary is not built" >&2
    exit 1
fi

# The window is 1440 x 920 on a screen a little larger, with no window
# manager: Qt places and focuses its windows itself.
exec xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp" \
    python3 -B "scripts/${name}_run.py" --binary "$binary" --fixtures tests/fixtures
