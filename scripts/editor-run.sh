#!/usr/bin/env bash
# A scripted run of the real window: starts build/host/vellumo on a private X
# display with a fresh home folder, creates a project from a template set,
# imports two screenshots from tests/fixtures, changes a device and a
# background, undoes, reorders, renames, drags two files onto the page strip
# from a second program (tests/support/DragSource.cpp, named by
# VELLUMO_DRAG_SOURCE), pastes an image that program put on the clipboard and
# quits; then starts it again and checks every change in projects.json.
# scripts/editor_run.py does the steps.
#
# Usage: scripts/editor-run.sh [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool or python3 are missing (CTest skips).
exec "$(dirname "$0")/window-run.sh" editor "$@"
