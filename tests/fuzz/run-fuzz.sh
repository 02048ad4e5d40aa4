#!/bin/sh
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for a while on
# a scratch copy of its seed corpus (tests/fuzz/corpus/<Name>), so that a run never
# grows the committed corpus.
#
#   tests/fuzz/run-fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS: how long each target runs (default 30). TARGET: fuzz_Jpeg and so on, or the
# bare name (Jpeg); default every tests/fuzz/fuzz_*.cpp. FUZZ_JOBS=2 runs two targets at
# a time. Prints the executions each target reached; fails if any target found a crash,
# a leak, a timeout or ran out of memory. The input that did it is kept in
# $FUZZ_ARTIFACTS (default build-fuzz/fuzz-artifacts) and can be replayed with
#   build-fuzz/tests/fuzz/fuzz_<Name> <file>
#
# Debian packages beyond the build's: clang-14 libclang-rt-14-dev (the fuzzer and
# sanitizer runtimes); installed when missing. BUILD_DIR (default build-fuzz) may be
# preset.
set -e
cd "$(dirname "$0")/../.."
ROOT=$(pwd)

SECONDS_EACH="${1:-30}"
[ $# -gt 0 ] && shift
case "$SECONDS_EACH" in
'' | *[!0-9]*)
    echo "usage: $0 [SECONDS [TARGET...]]" >&2
    exit 2
    ;;
esac

EXTRA_PACKAGES="clang-14 libclang-rt-14-dev ${EXTRA_PACKAGES:-}"
. tools/setup-common.sh
install_missing_packages

BUILD_DIR="${BUILD_DIR:-build-fuzz}"
ARTIFACTS="${FUZZ_ARTIFACTS:-$ROOT/$BUILD_DIR/fuzz-artifacts}"
JOBS="${FUZZ_JOBS:-1}"

if [ $# -gt 0 ]; then
    TARGETS=""
    for t in "$@"; do TARGETS="$TARGETS fuzz_${t#fuzz_}"; done
else
    TARGETS=$(for f in tests/fuzz/fuzz_*.cpp; do basename "$f" .cpp; done)
fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETUP_FUZZ=ON -DSETUP_BENCH=OFF
fi
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" --target $TARGETS

# The longest seed of each reader must fit whole: the board photograph, the polarity
# symbol, the board description, a registry export of 64 cards, the help text.
max_len() {
    case "$1" in
    fuzz_Jpeg) echo 131072 ;;
    fuzz_Bmp) echo 32768 ;;
    fuzz_RegFileStore) echo 16384 ;;
    *) echo 8192 ;;
    esac
}

WORK=$(mktemp -d /tmp/setup-fuzz.XXXXXX)
trap 'rm -rf "$WORK"' EXIT INT TERM
mkdir -p "$ARTIFACTS"

export QT_QPA_PLATFORM=offscreen
# Qt's and fontconfig's leaks are the same as in the tests (tests/lsan.supp).
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run_one() {
    target="$1"
    name="${target#fuzz_}"
    binary="$BUILD_DIR/tests/fuzz/$target"
    corpus="$WORK/$name"
    mkdir -p "$corpus"
    if [ -d "tests/fuzz/corpus/$name" ]; then cp "tests/fuzz/corpus/$name"/* "$corpus"/; fi
    log="$WORK/$target.log"
    status=0
    # -timeout: seconds one input may take; -rss_limit_mb: the largest picture the
    # decoders accept needs 256 MB, and sanitizers add their share.
    "$binary" -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$target")" -timeout=25 \
        -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$target-" \
        "$corpus" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    cov=$(sed -n 's/^#[0-9]*.*DONE *cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    slowest=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -n 1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
    if [ "$status" -eq 0 ]; then
        printf '%-24s ok  %10s runs  %6s/s  cov %-5s slowest %ss  peak %s MB\n' "$target" \
            "${runs:-?}" "${speed:-?}" "${cov:-?}" "${slowest:-?}" "${rss:-?}"
    else
        printf '%-24s FAILED  %10s runs  (exit %s)\n' "$target" "${runs:-?}" "$status"
        grep -E 'ERROR|SUMMARY|Test unit written|runtime error' "$log" | head -n 20 | sed 's/^/    /'
        cp "$log" "$ARTIFACTS/$target.log"
        echo "    full log: $ARTIFACTS/$target.log"
        return 1
    fi
}

echo "Fuzzing each target for $SECONDS_EACH s ($JOBS at a time):"
failed=0
if [ "$JOBS" -le 1 ]; then
    for t in $TARGETS; do run_one "$t" || failed=1; done
else
    # Runs JOBS targets at a time; each one's verdict lands in a file.
    # shellcheck disable=SC2086 # one word per target
    set -- $TARGETS
    while [ $# -gt 0 ]; do
        pids=""
        n=0
        while [ $# -gt 0 ] && [ "$n" -lt "$JOBS" ]; do
            (run_one "$1" >"$WORK/$1.result" 2>&1 || echo FAILED >>"$WORK/$1.failed") &
            pids="$pids $!"
            n=$((n + 1))
            shift
        done
        for p in $pids; do wait "$p" || true; done
    done
    for t in $TARGETS; do
        cat "$WORK/$t.result"
        [ ! -f "$WORK/$t.failed" ] || failed=1
    done
fi

if [ "$failed" -ne 0 ]; then
    echo "Fuzzing found a fault; the inputs are in $ARTIFACTS" >&2
    exit 1
fi
