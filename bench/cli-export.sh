#!/usr/bin/env bash
# Export speed as a user gets it, side by side in one run: the shipped
# `vellumo-cli export` over fresh 12-page projects and the encoding floor of
# the same pixels (bench_cli_export), and, when a prepared copy of the peer
# harness is given (npm install and its fixtures done), warm headless
# Chromium and one ImageMagick `convert` per page drawing the same page.
# Prints the load, every figure and the ratios. The machine is shared: only
# ratios from one run mean anything.
#
# usage: bench/cli-export.sh [BUILD_DIR] [PEERS_DIR]
#        (PEERS_DIR may also come from VELLUMO_PEERS; without it the peers
#        are skipped; VELLUMO_BASELINE_CLI adds another build of the program)
set -euo pipefail

build=${1:-build}
peers=${2:-${VELLUMO_PEERS:-}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load at start: $(uptime)"
"$build/bench/bench_cli_export" --benchmark_out="$work/ours.json" --benchmark_out_format=json

# The median real time (ms per image) of the aggregate whose name starts so.
median() {
    jq -r --arg name "$1" '[.benchmarks[] | select((.run_name | startswith($name)) and
        .aggregate_name == "median")][0].real_time // empty' "$work/ours.json"
}
counter() {
    jq -r --arg name "$1" --arg counter "$2" '[.benchmarks[] | select((.run_name | startswith($name)) and
        .aggregate_name == "median")][0][$counter] // empty' "$work/ours.json"
}

ours1=$(median "cliExport/jobs:1/blurred:0/pages:12/baseline:0")
ours2=$(median "cliExport/jobs:2/blurred:0/pages:12/baseline:0")
blur1=$(median "cliExport/jobs:1/blurred:1/pages:12/baseline:0")
floor=$(median "encodeFloor/blurred:0")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }

echo
echo "per image, medians, ms: jobs 1 $ours1, jobs 2 $ours2, blurred jobs 1 $blur1, encode floor $floor"
echo "jobs 1 over the encode floor: $(ratio "$ours1" "$floor")x (goal at most 2)"
echo "jobs 2 rate over jobs 1 rate: $(ratio "$ours1" "$ours2")x (goal at least 1.7 on two cores)"
echo "peak MB, 3 / 12 / 24 pages at jobs 2: $(counter "cliExport/jobs:2/blurred:0/pages:3/" peak_MB)" \
    "/ $(counter "cliExport/jobs:2/blurred:0/pages:12/baseline:0" peak_MB)" \
    "/ $(counter "cliExport/jobs:2/blurred:0/pages:24/" peak_MB)"
echo "file size over Qt's PNG writer on the same pixels: $(counter "encodeFloor/blurred:0" size_vs_qt)"
one=$(median "cliExportLanguages/languages:1/jobs:2")
five=$(median "cliExportLanguages/languages:5/jobs:2")
echo "10 pages at two sizes, per image at jobs 2, ms: 1 language $one, 5 languages $five;" \
    "5 languages' rate over 1 language's: $(ratio "$one" "$five")x (goal at least 1)"

if [ -z "$peers" ] || [ ! -x "$peers/run-chromium.sh" ]; then
    echo "peers: skipped (give a prepared copy of the peer harness as PEERS_DIR or VELLUMO_PEERS)"
    exit 0
fi
peer() { grep -o "$2=[0-9.]*" <<< "$1" | head -1 | cut -d= -f2; }
chromium=$(cd "$peers" && ./run-chromium.sh 20 A,B 1 | tail -1)
imagemagick=$(cd "$peers" && ./run-imagemagick.sh 6 "A B" | tail -1)
echo "$chromium"
echo "$imagemagick"
echo "faster than warm Chromium: $(ratio "$(peer "$chromium" A)" "$ours1")x gradient (goal 8)," \
    "$(ratio "$(peer "$chromium" B)" "$blur1")x blurred (goal 25)"
echo "faster than ImageMagick: $(ratio "$(peer "$imagemagick" A)" "$ours1")x (goal 60)"
echo "load at end: $(uptime)"
