#!/bin/sh
# The web guide's benchmark: navigation to the first complete paint of the exported shipped
# board against the bare photograph, in Debian's chromium driven by playwright-core, installed
# as run-web-tests.sh installs them. Not a test: it prints a FIGURE line and fails only when it
# cannot measure. Usage: run-web-bench.sh BUILD_DIR (BENCH_RUNS=N for other than 15 loads each)
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
wanted="chromium"
command -v npm >/dev/null || wanted="$wanted npm"
EXTRA_PACKAGES="$wanted" sh -c ". '$here/../../tools/setup-common.sh' && install_missing_packages"
cd "$here"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
SETUP_BUILD_DIR="$build" QT_QPA_PLATFORM=offscreen node bench-first-paint.mjs
