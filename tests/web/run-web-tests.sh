#!/bin/sh
# The exported web guide in a real browser: Debian's chromium driven by playwright-core,
# with axe-core, both from the npm registry at the versions of package-lock.json, installed
# here into node_modules (no browser is downloaded). Usage: run-web-tests.sh BUILD_DIR
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
# Debian's chromium, and npm where the machine has none, installed as the set-up commands
# install every package (a Node.js from elsewhere brings its own npm).
wanted="chromium"
command -v npm >/dev/null || wanted="$wanted npm"
EXTRA_PACKAGES="$wanted" sh -c ". '$here/../../tools/setup-common.sh' && install_missing_packages"
cd "$here"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
SETUP_BUILD_DIR="$build" QT_QPA_PLATFORM=offscreen node --test --test-concurrency=1 guide.test.mjs
