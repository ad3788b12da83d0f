#!/usr/bin/env bash
# The whole job in the real window: starts build/host/vellumo on a private X
# display with a fresh home folder, creates a project from a template set,
# imports two screenshots, changes a background and a caption, exports the
# pages at two sizes into the dated folder and checks the files and the
# return to the home screen. scripts/export_run.py does the steps.
#
# Usage: scripts/export-run.sh [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool or python3 are missing (CTest skips).
exec "$(dirname "$0")/window-run.sh" export "$@"
