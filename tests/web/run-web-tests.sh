#!/bin/sh
# The exported web guide in real browsers: Debian's chromium driven by playwright-core,
# with axe-core, both from the npm registry at the versions of package-lock.json, installed
# here into node_modules (no browser is downloaded); Debian's Firefox through its built-in
# WebDriver BiDi and WebKitGTK's MiniBrowser through WebKitWebDriver, in an X server of its
# own where none is given. Usage: run-web-tests.sh BUILD_DIR
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
# The browsers, their drivers and an X server for WebKit, and npm where the machine has
# none, installed as the set-up commands install every package (a Node.js from elsewhere
# brings its own npm).
wanted="chromium firefox-esr webkit2gtk-driver xvfb"
command -v npm >/dev/null || wanted="$wanted npm"
EXTRA_PACKAGES="$wanted" sh -c ". '$here/../../tools/setup-common.sh' && install_missing_packages"
cd "$here"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  exec 3>"${TMPDIR:-/tmp}/web-tests-display.$$"
  Xvfb -displayfd 3 -screen 0 1400x1100x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; rm -f "${TMPDIR:-/tmp}/web-tests-display.$$"' EXIT
  # Interrupted, the script still ends through its EXIT trap, which stops the server.
  trap 'exit 130' INT
  trap 'exit 143' TERM
  for _ in $(seq 100); do
    [ -s "${TMPDIR:-/tmp}/web-tests-display.$$" ] && break
    sleep 0.1
  done
  if [ ! -s "${TMPDIR:-/tmp}/web-tests-display.$$" ]; then
    echo "run-web-tests.sh: Xvfb did not start" >&2
    exit 1
  fi
  DISPLAY=":$(cat "${TMPDIR:-/tmp}/web-tests-display.$$")"
  export DISPLAY
fi
# Node.js 20 has its WebSocket, for Firefox's WebDriver BiDi, behind a flag.
SETUP_BUILD_DIR="$build" QT_QPA_PLATFORM=offscreen node --experimental-websocket --no-warnings=ExperimentalWarning \
  --test --test-concurrency=1 guide.test.mjs other-browsers.test.mjs
