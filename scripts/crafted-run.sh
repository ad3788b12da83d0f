#!/usr/bin/env bash
# A scripted run of the real window on data folders made to hurt it: a
# projects file it cannot read, folders that are links, files that are not
# files, repeated ids, a tiny image that claims gigabytes. On each it starts
# build/host/vellumo on a private X display, creates and deletes a project and
# quits, then checks that every file in and outside the data folder is still
# there. scripts/crafted_run.py does the steps.
#
# Usage: scripts/crafted-run.sh [path/to/vellumo]
# Exit status 77 when xvfb-run, xdotool or python3 are missing (CTest skips).
exec "$(dirname "$0")/window-run.sh" crafted "$@"
