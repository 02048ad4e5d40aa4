#!/bin/sh
# Builds the benchmarks (Release) and runs them all; every figure is printed against the
# baseline measured in the same run, with its goal, and gathered into one table at the end.
#
#   bench/run-bench.sh [build-dir]       build-dir defaults to build-bench at the repository root
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/run-bench.sh --in-display <build-dir>/bench
#                                        only the whole-process figures (the second stage)
#
# In-process figures (decoding, looks, hover) run on the offscreen platform. The whole-process
# figures (start-up, idle, memory) run under Xvfb with the openbox window manager, so that a
# maximised window really is maximised (Debian packages xvfb, openbox, x11-utils); without
# them they run on the offscreen platform, and the table says so. The start-up's instruction
# counts need valgrind; without it the harness says so and reports the rest. The growth table
# (bench_growth) comes last, apart from the summary.
set -e

# More options for startup_harness, e.g. BENCH_STARTUP_OPTIONS="--runs 15".
harness_options="--decoder-variant --instructions ${BENCH_STARTUP_OPTIONS:-}"

if [ "${1:-}" = "--in-display" ]; then
    # Second stage, inside Xvfb: start the window manager, wait until it manages, measure.
    bench="$2"
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    i=0
    while [ $i -lt 100 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; do
        sleep 0.1
        i=$((i + 1))
    done
    sleep 0.5
    status=0
    QT_QPA_PLATFORM=xcb "$bench/startup_harness" $harness_options \
        "$bench/setup_probe" "$bench/baseline_viewer" || status=$?
    kill $wm 2>/dev/null || true
    exit $status
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSETUP_BENCH=ON
fi
cmake --build "$build" -j2 --target bench_decode bench_looks bench_hover bench_reload bench_check bench_growth setup_probe \
    baseline_viewer startup_harness
bench="$build/bench"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "Build type: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")," \
    "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"

run() {
    echo
    echo "== $*"
    "$@" 2>&1 | tee -a "$log"
}

# The in-process benchmarks choose the offscreen platform themselves when none is named.
run env -u QT_QPA_PLATFORM "$bench/bench_decode"
run env -u QT_QPA_PLATFORM "$bench/bench_looks"
run env -u QT_QPA_PLATFORM "$bench/bench_hover"
run env -u QT_QPA_PLATFORM "$bench/bench_reload"
run env -u QT_QPA_PLATFORM "$bench/bench_check"

if command -v xvfb-run >/dev/null && command -v openbox >/dev/null && command -v xprop >/dev/null; then
    display="Xvfb 1280x1024 with openbox"
    run xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" --in-display "$bench"
else
    display="offscreen 1280x1024 (xvfb, openbox or x11-utils missing)"
    run env QT_QPA_PLATFORM="offscreen:configfile=$root/bench/offscreen-screen.json" \
        "$bench/startup_harness" $harness_options "$bench/setup_probe" "$bench/baseline_viewer"
fi

echo
echo "== Summary (in-process figures: offscreen; start-up, idle, memory: $display)"
grep '^FIGURE' "$log" | grep -v '^FIGURE | figure ' | sed 's/^FIGURE | //' >"$log.table" || true
printf '%-44s | %14s | %14s | %8s | %12s | %s\n' figure value baseline ratio goal verdict
cat "$log.table"
rm -f "$log.table"
grep "^start-up goals" "$log" || true
if grep -q '| MISS$' "$log"; then
    echo "Some goals are missed; see above."
fi

echo
echo "== Growth with the board"
env -u QT_QPA_PLATFORM "$bench/bench_growth" | sed -n '/^Medians/,$p'
