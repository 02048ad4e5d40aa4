#!/bin/bash
# End-to-end run of the acquisition example board in a real X server: every part on it is
# linked to its controls by its description alone, and each link is driven here with the
# real pointer and keyboard.
#
#   tests/e2e/run-acquisition-e2e.sh BUILD_DIR
#
# Starts Xvfb on a free display, the openbox window manager and
# BUILD_DIR/examples/acquisition-board/AcquisitionBoard, closes the help window that opens
# by itself, and with xdotool, watching the screen from outside:
#   1. pins the Base Address popup; a click on lever 1 of the DIP switch changes the
#      readout and the lever's check box; typing 0x300 into the address field puts the
#      levers, the readout and the box back exactly as they were;
#   2. pins the Interrupt Jumper popup; a click on "Polled (cap removed)" takes the cap off
#      the drawn 2-pin jumper, a click on the fitted button puts back the drawing it had;
#   3. pins the Gain Switch popup; a click on the radio button of position 3 turns the
#      dial; seven clicks on the dial step it round, wrapping, to position 0, and the
#      dial and the first radio button look exactly as at the start;
#   4. hovering the upper terminal block lights both terminal circles and opens their
#      one popup.
# Each pinned popup is closed with its Done button; each step leaves a screenshot.
#
# Screenshots and the logs go to $E2E_SHOTS (default BUILD_DIR/e2e-acquisition-shots).
# Exit status: 0 passed, 1 a step failed, 2 the run could not start (missing tool or
# build).
#
# Debian packages needed beyond the build's: xvfb openbox xdotool x11-utils
#
# Environment: E2E_SHOTS, E2E_SCREEN (default 1280x1024), E2E_TIMEOUT_MS (wait for one
# window event, default 8000).

set -u
SCRIPT_NAME=acquisition-e2e

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM="$BUILD/examples/acquisition-board/AcquisitionBoard"
GRAB="$BUILD/tests/screengrab"
LOGS="${E2E_SHOTS:-$BUILD/e2e-acquisition-shots}"
SCREEN="${E2E_SCREEN:-1280x1024}"
TIMEOUT_MS="${E2E_TIMEOUT_MS:-8000}"

MAIN_CAPTION="AT-ZQ12-DAQ Setup"

. "$SRC/tests/e2e/session.sh"

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
for f in "$PROGRAM" "$GRAB"; do
    [ -x "$f" ] || {
        echo "$SCRIPT_NAME: $f is missing; build the targets AcquisitionBoard and screengrab" >&2
        exit 2
    }
done

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-acquisition-e2e.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"
trap cleanup EXIT
trap 'exit 130' INT TERM

is_maximised() {
    local id
    id=$(window_id "$MAIN_CAPTION")
    [ -n "$id" ] || return 1
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        is_settled "$id"
}

# The fingerprint of a screen rectangle's pixels: "$(look X Y W H)".
look() { pixels "$1" "$2" "$3" "$4" | md5sum; }

# Waits until the rectangle "$1" (x y w h) no longer looks like $2, or looks like it
# again: changes_from RECT LOOK, returns_to RECT LOOK.
# shellcheck disable=SC2086
differs() { [ "$(look $1)" != "$2" ]; }
# shellcheck disable=SC2086
equals() { [ "$(look $1)" = "$2" ]; }

# Pins the popup of the circle at $1,$2 whose caption is $3 with a click, moves the
# pointer off the board and leaves the popup's client area in PX, PY.
pin_popup() {
    click_at "$1" "$2"
    wait_until "$TIMEOUT_MS" is_shown "$3" || fail "a click on the circle at $1,$2 opened no '$3'"
    point "$EMPTY_X" "$EMPTY_Y"
    holds_for 500 is_shown "$3" || fail "the clicked '$3' did not stay"
    settle "$3"
    PX=$CX
    PY=$CY
    PW=$CW
    PH=$CH
}

# Closes the pinned popup whose caption is $1 with its Done button (58 x 25, 6 pixels
# from the right, above the 19-pixel status bar); its client area is in PX, PY, PW, PH.
close_popup() {
    click_at "$((PX + PW - 35))" "$((PY + PH - 19 - 13))"
    wait_until "$TIMEOUT_MS" is_hidden "$1" || fail "Done did not close '$1'"
}

# ---- Start the X server, the window manager and the program ----

STEP="X server"
start_xvfb "$SCREEN"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" LANGUAGE=en LC_ALL=C.UTF-8
log "X server on $DISPLAY, screen $SCREEN"
STEP="window manager"
start_openbox
point 1 1

STEP="program start"
APP_LOG="$LOGS/program.log"
"$PROGRAM" >"$APP_LOG" 2>&1 &
APP_PID=$!
wait_until "$TIMEOUT_MS" is_shown "$MAIN_CAPTION" || fail "no window '$MAIN_CAPTION' appeared"
wait_until "$TIMEOUT_MS" is_maximised || fail "'$MAIN_CAPTION' was not maximised"
read_geometry "$(window_id "$MAIN_CAPTION")"
MAIN_CX=$CX
MAIN_CY=$CY
MAIN_FW=$FW
MAIN_FH=$FH
wait_until "$TIMEOUT_MS" is_shown Help || fail "the help window did not open by itself"
settle Help
log "'$MAIN_CAPTION' maximised, 'Help' opened by itself"
shot board-with-help
# The help window's Close button: a third of the way across, 21 pixels above the bottom.
click_at "$((CX + CW / 3))" "$((CY + CH - 21))"
wait_until "$TIMEOUT_MS" is_hidden Help || fail "the help window's Close button did not hide it"

# The client area starts below the menu bar, at the first white row of the window; the
# board image is centred by the window's outer size, in client coordinates.
CLIENT_Y=$(pixels "$((MAIN_CX + 2))" "$MAIN_CY" 1 120 | awk -v y="$MAIN_CY" '$1 == "ffffff" {print y + NR - 1; exit}')
[ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
BX=$((MAIN_CX + (MAIN_FW - 600) / 2))
BY=$((CLIENT_Y + (MAIN_FH - 510) / 2))
EMPTY_X=$((MAIN_CX + MAIN_FW - 40))
EMPTY_Y=$((CLIENT_Y + 40))

# ---- 1. The DIP switch, its check boxes and the address field ----

STEP="1 Base Address popup"
pin_popup "$((BX + 170 + 65))" "$((BY + 400 + 25))" "Base Address"
shot base-address-popup
# The block: 168 x 64 at 8, 8 of the panel, its readout the line at its foot; eight
# levers 20 pixels apart from x 12. Check box 1 at 192, 4.
LEVERS="$((PX + 8)) $((PY + 8)) 168 44"
READOUT="$((PX + 8)) $((PY + 56)) 168 16"
BOX1="$((PX + 192)) $((PY + 4)) 16 17"
levers0=$(look $LEVERS)
readout0=$(look $READOUT)
box0=$(look $BOX1)
click_at "$((PX + 8 + 14))" "$((PY + 8 + 24))"
wait_until 3000 differs "$LEVERS" "$levers0" || fail "a click on lever 1 did not move it"
wait_until 3000 differs "$READOUT" "$readout0" || fail "a click on lever 1 did not change the readout"
wait_until 3000 differs "$BOX1" "$box0" || fail "a click on lever 1 did not change its check box"
log "1. a click on lever 1 flipped it, changed the readout and check box 1"
shot lever-1-flipped

STEP="1 type the address"
# The address field: 112 x 21 at 64, 86 of the panel.
click_at "$((PX + 64 + 56))" "$((PY + 86 + 10))"
xdotool key ctrl+a
xdotool type --delay 40 0x300
wait_until 3000 equals "$LEVERS" "$levers0" || fail "typing 0x300 did not set the levers as they were"
wait_until 3000 equals "$READOUT" "$readout0" || fail "typing 0x300 did not give the readout it had"
wait_until 3000 equals "$BOX1" "$box0" || fail "typing 0x300 did not put check box 1 back"
log "   typing 0x300 put the levers, the readout and check box 1 back as they were"
shot address-typed
close_popup "Base Address"

# ---- 2. A 2-pin jumper and its radio buttons ----

STEP="2 Interrupt Jumper popup"
pin_popup "$((BX + 340 + 20))" "$((BY + 300 + 20))" "Interrupt Jumper"
# The jumper: 30 x 18 at 40, 24; the buttons at 120, 12 (removed) and 120, 36 (fitted).
JUMPER="$((PX + 40)) $((PY + 24)) 30 18"
fitted=$(look $JUMPER)
click_at "$((PX + 120 + 30))" "$((PY + 12 + 8))"
wait_until 3000 differs "$JUMPER" "$fitted" || fail "'Polled (cap removed)' did not take the cap off"
shot interrupt-cap-removed
click_at "$((PX + 120 + 30))" "$((PY + 36 + 8))"
wait_until 3000 equals "$JUMPER" "$fitted" || fail "'Interrupt (cap fitted)' did not put the cap back"
log "2. the radio buttons took the cap off the 2-pin jumper and put it back"
close_popup "Interrupt Jumper"

# ---- 3. The rotary switch and its radio buttons, both ways ----

STEP="3 Gain Switch popup"
pin_popup "$((BX + 110 + 32))" "$((BY + 40 + 32))" "Gain Switch"
# The dial: 88 x 88 at 8, 8, looked at inside the focus frame it gets with the first
# click; the buttons of positions 0-4 at 112, 4 + 20 i.
DIAL="$((PX + 8 + 3)) $((PY + 8 + 3)) 82 82"
RADIO0="$((PX + 112)) $((PY + 4)) 16 17"
dial0=$(look $DIAL)
radio0=$(look $RADIO0)
click_at "$((PX + 112 + 30))" "$((PY + 64 + 8))"
wait_until 3000 differs "$DIAL" "$dial0" || fail "the radio button of position 3 did not turn the dial"
wait_until 3000 differs "$RADIO0" "$radio0" || fail "position 0's radio button stayed checked"
shot gain-position-3
for _ in 1 2 3 4 5 6 7; do
    click_at "$((PX + 8 + 44))" "$((PY + 8 + 44))"
    sleep 0.1
done
wait_until 3000 equals "$DIAL" "$dial0" || fail "seven clicks from position 3 did not wrap the dial round to 0"
wait_until 3000 equals "$RADIO0" "$radio0" || fail "the dial at 0 did not check position 0's radio button"
log "3. a radio button turned the dial; seven clicks on the dial wrapped it to 0 and its button"
shot gain-back-at-0
close_popup "Gain Switch"

# ---- 4. Linked circles light together ----

STEP="4 Input Terminals"
UPPER="$((BX + 500)) $((BY + 110)) 84 120"
LOWER="$((BX + 500)) $((BY + 270)) 84 120"
upper0=$(look $UPPER)
lower0=$(look $LOWER)
point "$((BX + 500 + 42))" "$((BY + 110 + 60))"
wait_until "$TIMEOUT_MS" is_shown "Input Terminals" || fail "hovering the upper terminals opened no 'Input Terminals'"
wait_until 3000 differs "$UPPER" "$upper0" || fail "the hovered upper circle did not light"
wait_until 3000 differs "$LOWER" "$lower0" || fail "the linked lower circle did not light with it"
log "4. hovering the upper terminal block lit both blocks and opened 'Input Terminals'"
shot terminals-lit-together
point "$EMPTY_X" "$EMPTY_Y"
wait_until "$TIMEOUT_MS" is_hidden "Input Terminals" || fail "'Input Terminals' stayed after the pointer left"

app_alive || fail "the program ended"
log "PASSED"
exit 0
