#!/bin/bash
# The program in Wayland sessions, under weston's headless backend.
#
#   tests/e2e/run-wayland.sh BUILD_DIR
#
# Three sessions, the program started each time with no display platform chosen:
#   1. Wayland only (WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland, DISPLAY unset): the
#      program runs on Qt's Wayland plugin, opens its main window "Setup" (with the
#      desktop entry's id as its app id) and the window "Help" by itself, and is still
#      running some seconds later; a screenshot of the session is kept;
#   2. Wayland with XWayland (weston --xwayland, DISPLAY set): the program runs on X11 and
#      "Setup" appears on the X server;
#   3. Wayland with a DISPLAY whose X server is gone: the program goes on to Wayland and
#      opens "Setup" there.
#
# Screenshots and logs go to $WAYLAND_LOGS (default BUILD_DIR/wayland-check). Exit status:
# 0 passed, 1 a check failed, 2 the run could not start (missing tool or build).
#
# Environment: WAYLAND_PROGRAM (default BUILD_DIR/template/Setup), WAYLAND_STAY_MS (how
# long the program must stay up in session 1, default 5000).
#
# Debian packages needed beyond the build's: weston qt6-wayland xwayland xdotool

set -u
SCRIPT_NAME=wayland

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
LOGS="${WAYLAND_LOGS:-$BUILD/wayland-check}"
PROGRAM="${WAYLAND_PROGRAM:-$BUILD/template/Setup}"
STAY_MS="${WAYLAND_STAY_MS:-5000}"
APP_ID=$(sed -n 's/^set(SETUP_APP_ID \(.*\))$/\1/p' "$SRC/CMakeLists.txt")

. "$SRC/tests/e2e/session.sh"

require_tools weston:weston weston-screenshooter:weston Xwayland:xwayland xdotool:xdotool
[ -x "$PROGRAM" ] || { echo "$SCRIPT_NAME: $PROGRAM is missing; build the target Setup" >&2; exit 2; }
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit)" ] ||
    { echo "$SCRIPT_NAME: missing Debian packages: qt6-wayland" >&2; exit 2; }

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-wayland.XXXXXX) || exit 2
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts weston headless, drawing with pixman so that screenshots can be taken, in a
# runtime folder of its own; "$@" are extra options. Leaves WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR exported.
start_weston() {
    local name=$1
    shift
    export XDG_RUNTIME_DIR="$WORK/$name"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=setup-wayland
    weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 \
        --width=1280 --height=1024 --socket="$WAYLAND_DISPLAY" "$@" \
        >"$LOGS/weston-$name.log" 2>&1 &
    COMPOSITOR_PID=$!
    has_socket() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
    wait_until 10000 has_socket || fail "weston did not start (see $LOGS/weston-$name.log)"
}

# Starts the program as a desktop would: no display platform chosen. Requests that the
# program sends to the compositor are logged.
start_program() {
    local name=$1
    WAYLAND_DEBUG=client "$PROGRAM" >"$LOGS/setup-$name.log" 2>&1 &
    APP_PID=$!
}

# The program's Wayland log shows a toplevel window titled $1 ($2: the session's log).
toplevel_titled() { grep -q "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$LOGS/setup-$2.log"; }

unset DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
export XDG_SESSION_TYPE=wayland

# ---- 1. Wayland only ----

STEP="1 Wayland only: compositor"
start_weston only
log "1. weston headless on $WAYLAND_DISPLAY, DISPLAY unset"
STEP="1 Wayland only: program"
start_program only
wait_until 10000 toplevel_titled Setup only || fail "no toplevel 'Setup' (see $LOGS/setup-only.log)"
has_platform wayland-generic ||
    fail "the program runs on '$(loaded_platforms "$APP_PID" | tr '\n' ' ')', not Wayland"
grep -q "set_app_id(\"$APP_ID\")" "$LOGS/setup-only.log" || fail "the app id is not $APP_ID"
log "   the program runs on Qt's Wayland plugin and opened 'Setup', app id $APP_ID"
wait_until 10000 toplevel_titled Help only || fail "'Help' did not open by itself"
log "   'Help' opened by itself"
STEP="1 Wayland only: stays up"
holds_for "$STAY_MS" app_alive || fail "the program ended (see $LOGS/setup-only.log)"
log "   still running after $STAY_MS ms"
if (cd "$LOGS" && weston-screenshooter >"$LOGS/screenshooter.log" 2>&1); then
    for shot in "$LOGS"/wayland-screenshot-*.png; do mv "$shot" "$LOGS/wayland-only.png"; done
    log "   screenshot $LOGS/wayland-only.png"
fi
stop_all

# ---- 2. Wayland with XWayland ----

STEP="2 XWayland: compositor"
# The X server's socket folder is made by the first X server of the machine.
[ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
start_weston xwayland --xwayland
x_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$LOGS/weston-xwayland.log"; }
has_x_display() { [ -n "$(x_display)" ]; }
wait_until 10000 has_x_display || fail "weston started no XWayland (see $LOGS/weston-xwayland.log)"
export DISPLAY
DISPLAY=$(x_display)
log "2. weston headless on $WAYLAND_DISPLAY with XWayland on $DISPLAY"
STEP="2 XWayland: program"
start_program xwayland
wait_until 15000 is_shown Setup || fail "no window 'Setup' on the X server $DISPLAY"
has_platform xcb || fail "the program runs on '$(loaded_platforms "$APP_PID" | tr '\n' ' ')', not X11"
has_platform wayland-generic && fail "the program loaded the Wayland plugin as well"
log "   the program runs on X11 and opened 'Setup' on XWayland"
stop_all
unset DISPLAY

# ---- 3. Wayland with an X server that is gone ----

STEP="3 stale DISPLAY: compositor"
start_weston stale
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
log "3. weston headless on $WAYLAND_DISPLAY, DISPLAY=$DISPLAY with no X server"
STEP="3 stale DISPLAY: program"
start_program stale
wait_until 10000 toplevel_titled Setup stale || fail "no toplevel 'Setup' (see $LOGS/setup-stale.log)"
has_platform wayland-generic ||
    fail "the program runs on '$(loaded_platforms "$APP_PID" | tr '\n' ' ')', not Wayland"
log "   the program went on to Wayland and opened 'Setup'"
stop_all

log "PASSED"
exit 0
