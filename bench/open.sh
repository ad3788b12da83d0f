#!/usr/bin/env bash
# Opening big projects as a user gets it (bench_open): one process per case,
# so that each peak is its own, with the load before and after. Given a second
# build folder (an older build with the same bench_open), runs its cases
# right after ours and prints both side by side. The machine is shared: only
# figures from one run compare.
#
# usage: bench/open.sh [BUILD_DIR] [BASELINE_BUILD_DIR]
set -euo pipefail

build=${1:-build}
baseline=${2:-}
cases=("openShots/shots:500/" "openPages/projects:1/pages:10000/" "openPages/projects:1/pages:100000/"
       "openPages/projects:1000/pages:100000/" "openPages/projects:10000/pages:100000/")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One case of one build: "open_s load_s settled_s peak_MB edit_ms".
run() {
    local binary=$1/bench/bench_open out=$work/run.json
    QT_QPA_PLATFORM=offscreen "$binary" --benchmark_filter="^$2" --benchmark_out="$out" \
        --benchmark_out_format=json >/dev/null 2>&1
    jq -r '.benchmarks[0] | "\(.real_time) \(.load_s) \(.settled_s) \(.peak_MB) \(.edit_ms)"' "$out"
}

echo "load at start: $(uptime)"
printf '%-40s %35s' "case" "open / load / settled s, MB, edit ms"
[ -n "$baseline" ] && printf ' %37s' "baseline"
echo
for name in "${cases[@]}"; do
    read -r open load settled peak edit <<< "$(run "$build" "$name")"
    printf '%-40s %7.2f %6.2f %7.2f %6.0f %6.1f' "$name" "$open" "$load" "$settled" "$peak" "$edit"
    if [ -n "$baseline" ]; then
        read -r open load settled peak edit <<< "$(run "$baseline" "$name")"
        printf '      %7.2f %6.2f %7.2f %6.0f %6.1f' "$open" "$load" "$settled" "$peak" "$edit"
    fi
    echo
done
echo "load at end: $(uptime)"
