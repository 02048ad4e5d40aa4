#!/bin/bash
# End-to-end run of the built program in a real X server.
#
#   tests/e2e/run-e2e.sh BUILD_DIR
#
# Starts Xvfb on a free display, the openbox window manager and BUILD_DIR/template/Setup,
# then drives the real pointer with xdotool and watches the windows from outside:
#   1. "Setup" opens maximised (window manager state and frame = the work area), and the
#      board photograph is centred on the window by its outer size;
#   2. "Help" opens by itself;
#   3. its Start button hides it and opens the "External Power" popup, pinned;
#   4. hovering each circle opens the popup of its caption, near the place the board
#      description gives; moving off an unpinned circle closes it again;
#   5. a popup entered from its circle stays while the pointer is inside and closes when
#      the pointer leaves it; a click on a circle pins its popup, which then stays;
#   6. a popup entered from its circle straight onto its title bar (the window manager's
#      frame only) closes once the pointer leaves it, for every circle;
#   7. the Options menu with one item checked (screenshot);
#   8. restored from maximised, the main window's frame fills the work area.
#
# Screenshots of every step go to $E2E_SHOTS (default BUILD_DIR/e2e-shots), with the
# logs of the program, the window manager and the X server. Exit status: 0 passed,
# 1 a step failed, 2 the run could not start (missing tool or build).
#
# Debian packages needed beyond the build's: xvfb openbox xdotool x11-utils
#
# Environment: E2E_SHOTS (screenshot folder), E2E_SCREEN (default 1280x1024),
# E2E_TIMEOUT_MS (wait for one window event, default 8000),
# E2E_PLACE_TOLERANCE (pixels a window may stand off its place, default 4: a frame's
# size is only known once the window manager has framed the window).

set -u
SCRIPT_NAME=e2e

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
SETUP="$BUILD/template/Setup"
GRAB="$BUILD/tests/screengrab"
LOGS="${E2E_SHOTS:-$BUILD/e2e-shots}"
SCREEN="${E2E_SCREEN:-1280x1024}"
TIMEOUT_MS="${E2E_TIMEOUT_MS:-8000}"
PLACE_TOL="${E2E_PLACE_TOLERANCE:-4}"

. "$SRC/tests/e2e/session.sh"

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
for f in "$SETUP" "$GRAB"; do
    [ -x "$f" ] || { echo "e2e: $f is missing; build the targets Setup and screengrab" >&2; exit 2; }
done

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-e2e.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"

trap cleanup EXIT
trap 'exit 130' INT TERM

# Log lines carry the time since the program started.
START_MS=""
log() {
    if [ -n "$START_MS" ]; then
        echo "e2e: [$(($(now_ms) - START_MS)) ms] $*"
    else
        echo "e2e: $*"
    fi
}

# ---- Looking at windows from outside ----

is_maximised() {
    local id state
    id=$(window_id Setup)
    [ -n "$id" ] || return 1
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
    case $state in *_NET_WM_STATE_MAXIMIZED_VERT*) ;; *) return 1 ;; esac
    case $state in *_NET_WM_STATE_MAXIMIZED_HORZ*) ;; *) return 1 ;; esac
    read_geometry "$id" || return 1
    [ "$FX $FY $FW $FH" = "$WORKAREA" ]
}

pixel() { pixels "$1" "$2" 1 1; }

# ---- Start the X server, the window manager and the program ----

STEP="X server"
start_xvfb "$SCREEN"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg"
log "X server on $DISPLAY, screen $SCREEN"

STEP="window manager"
start_openbox
ROOT_W=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
ROOT_H=$(xwininfo -root | awk '/^ *Height:/ {print $NF}')
read -r WA_X WA_Y WA_W WA_H < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)
WORKAREA="${WA_X:-0} ${WA_Y:-0} ${WA_W:-$ROOT_W} ${WA_H:-$ROOT_H}"

STEP="program start"
START_MS=$(now_ms)
"$SETUP" >"$LOGS/setup.log" 2>&1 &
APP_PID=$!

# ---- 1. The main window opens maximised, the board centred on it ----

STEP="1 main window maximised"
wait_until "$TIMEOUT_MS" is_shown Setup || fail "no window 'Setup' appeared"
wait_until "$TIMEOUT_MS" is_maximised || {
    read_geometry "$(window_id Setup)"
    fail "'Setup' is not maximised: state [$(xprop -id "$(window_id Setup)" _NET_WM_STATE)]," \
        "frame $FX $FY $FW $FH, work area $WORKAREA"
}
log "1. 'Setup' is maximised: frame $FX,$FY ${FW}x$FH"
MAIN_ID=$(window_id Setup)
shot "main-window"

# ---- 2. Help opens by itself ----

STEP="2 help window opens by itself"
wait_until "$TIMEOUT_MS" is_shown Help || fail "no window 'Help' within $TIMEOUT_MS ms"
HELP_ID=$(window_id Help)
wait_until 3000 is_settled "$HELP_ID" || fail "'Help' did not settle on the screen"
log "2. 'Help' opened by itself: frame $FX,$FY ${FW}x$FH"
STEP="2 help window centred over the main window"
# It opens centred over the main window (outer sizes).
read -r MFX MFY MFW MFH < <(read_geometry "$MAIN_ID" && echo "$FX $FY $FW $FH")
want_x=$((MFX + (MFW - FW) / 2))
want_y=$((MFY + (MFH - FH) / 2))
[ "$want_x" -lt 0 ] && want_x=0
[ "$want_y" -lt 0 ] && want_y=0
log "   centred would be $want_x,$want_y; off by $((FX - want_x)),$((FY - want_y))"
if [ $((FX - want_x)) -gt "$PLACE_TOL" ] || [ $((want_x - FX)) -gt "$PLACE_TOL" ] ||
    [ $((FY - want_y)) -gt "$PLACE_TOL" ] || [ $((want_y - FY)) -gt "$PLACE_TOL" ]; then
    fail "'Help' frame at $FX,$FY, not centred over the main window ($want_x,$want_y)"
fi
shot "help-window"

# ---- 3. Start hides Help and opens the first circle's popup ----

STEP="3 help Start button"
# The Start button is 73 x 25, its centre near two thirds of the client width and 21
# pixels above the client's bottom edge.
start_x=$((CX + (203 * CW * 2 + 305) / 610))
start_y=$((CY + CH - 21))
point "$start_x" "$start_y"
xdotool click 1
wait_until "$TIMEOUT_MS" is_hidden Help || fail "'Help' is still shown after clicking Start at $start_x,$start_y"
wait_until "$TIMEOUT_MS" is_shown "External Power" || fail "Start did not open 'External Power'"
log "3. Start at $start_x,$start_y hid 'Help' and opened 'External Power'"
shot "start-opened-external-power"

# ---- Where the board is ----

STEP="1 board centred on the main window"
read_geometry "$MAIN_ID"
MAIN_CX=$CX
MAIN_CY=$CY
MAIN_FW=$FW
MAIN_FH=$FH
# The client area starts below the menu bar, at the first row of the window's white.
CLIENT_Y=$(pixels "$((CX + 2))" "$CY" 1 120 | awk -v y="$CY" '$1 == "ffffff" {print y + NR - 1; exit}')
[ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
# The board image is centred by the window's outer size, in client coordinates.
BOARD_L=$(((MAIN_FW - 600) / 2))
BOARD_T=$(((MAIN_FH - 510) / 2))
BX=$((MAIN_CX + BOARD_L))
BY=$((CLIENT_Y + BOARD_T))
log "   menu bar $((CLIENT_Y - MAIN_CY)) px; board at client $BOARD_L,$BOARD_T = screen $BX,$BY"
# The photograph covers exactly 600 x 510 there: white just outside each edge, photo on
# it (the column left of the External Power popup).
row=$(pixels "$((BX - 1))" "$((BY + 255))" 602 1 | tr '\n' ' ')
col=$(pixels "$((BX + 120))" "$((BY - 1))" 1 512 | tr '\n' ' ')
read -r -a rowpx <<<"$row"
read -r -a colpx <<<"$col"
[ "${#rowpx[@]}" -eq 602 ] && [ "${#colpx[@]}" -eq 512 ] || fail "could not read the screen's pixels"
[ "${rowpx[0]}" = ffffff ] && [ "${rowpx[1]}" != ffffff ] &&
    [ "${rowpx[600]}" != ffffff ] && [ "${rowpx[601]}" = ffffff ] &&
    [ "${colpx[0]}" = ffffff ] && [ "${colpx[1]}" != ffffff ] &&
    [ "${colpx[510]}" != ffffff ] && [ "${colpx[511]}" = ffffff ] ||
    fail "the photograph is not at $BX,$BY (600 x 510): row edges ${rowpx[0]} ${rowpx[1]} .." \
        "${rowpx[600]} ${rowpx[601]}, column edges ${colpx[0]} ${colpx[1]} .. ${colpx[510]} ${colpx[511]}"
log "   the photograph is drawn at $BX,$BY, 600 x 510"

# An empty place on the main window: white, right of the board, below the title.
EMPTY_X=$((MAIN_CX + MAIN_FW - 60))
EMPTY_Y=$((CLIENT_Y + 150))
[ "$(pixel "$EMPTY_X" "$EMPTY_Y")" = ffffff ] || fail "the empty place $EMPTY_X,$EMPTY_Y is not empty"

# The circles: name, place on the photograph, caption, and the popup's offset from the
# board image (where the board description puts its radio panel).
CIRCLES=(
    "PowerHighlight 25 275 55 33 139 382 External Power"
    "USBHighlight 16 191 87 72 -334 174 USB Connector"
    "DCINHighlight 8 377 79 53 -222 302 DC Power"
    "LedHighlight 21 98 65 25 -238 38 LED Light"
    "SubUSBHighlight 34 130 51 26 234 102 Sub USB Connector"
    "MainConnHighlight 496 72 105 369 602 126 68-pin Connector"
)

# Sets NAME CAPTION PX PY (the circle's centre on the screen) OX OY from a table line.
circle() {
    local l t w h
    read -r NAME l t w h OX OY CAPTION <<<"$1"
    PX=$((BX + l + w / 2))
    PY=$((BY + t + h / 2))
}

# The popup's frame should stand at the board image's place plus the panel's offset, in
# client coordinates taken as screen coordinates, kept on the screen. The tolerance
# covers the frame size the program can only estimate before the window is framed.
check_popup_place() {
    local id want_x want_y
    id=$(window_id "$CAPTION")
    wait_until 3000 is_settled "$id" || fail "'$CAPTION' did not settle on the screen"
    want_x=$((BOARD_L + OX))
    want_y=$((BOARD_T + OY))
    if [ "$want_x" -lt 0 ]; then want_x=0; elif [ $((want_x + FW)) -gt "$ROOT_W" ]; then want_x=$((ROOT_W - FW)); fi
    if [ "$want_y" -lt 0 ]; then want_y=0; elif [ $((want_y + FH)) -gt "$ROOT_H" ]; then want_y=$((ROOT_H - FH)); fi
    log "   '$CAPTION' frame $FX,$FY ${FW}x$FH, client ${CW}x$CH; expected frame at $want_x,$want_y (off by $((FX - want_x)),$((FY - want_y)))"
    if [ $((FX - want_x)) -gt "$PLACE_TOL" ] || [ $((want_x - FX)) -gt "$PLACE_TOL" ] ||
        [ $((FY - want_y)) -gt "$PLACE_TOL" ] || [ $((want_y - FY)) -gt "$PLACE_TOL" ]; then
        fail "'$CAPTION' stands at $FX,$FY, expected near $want_x,$want_y"
    fi
}

circle "${CIRCLES[0]}"
STEP="3 placement of '$CAPTION'"
check_popup_place

# ---- 4. Hovering each circle opens its popup; leaving an unpinned one closes it ----

for entry in "${CIRCLES[@]}"; do
    circle "$entry"
    STEP="4 hover $NAME"
    point "$EMPTY_X" "$EMPTY_Y"
    pinned=no
    is_shown "$CAPTION" && pinned=yes
    point "$PX" "$PY"
    wait_until "$TIMEOUT_MS" is_shown "$CAPTION" ||
        fail "hovering $NAME at $PX,$PY opened no window '$CAPTION'"
    log "4. hovering $NAME at $PX,$PY shows '$CAPTION'"
    check_popup_place
    shot "hover-$NAME"
    point "$EMPTY_X" "$EMPTY_Y"
    if [ "$pinned" = yes ]; then
        holds_for 700 is_shown "$CAPTION" || fail "the pinned '$CAPTION' closed when the pointer left $NAME"
        log "   pinned '$CAPTION' stays after the pointer left"
    else
        wait_until "$TIMEOUT_MS" is_hidden "$CAPTION" ||
            fail "'$CAPTION' stays shown after the pointer moved off the unpinned $NAME"
        log "   '$CAPTION' closed when the pointer moved off"
    fi
done
shot "after-hovering"

# ---- 6. Held through the frame: from the circle straight onto the popup's title bar ----

# The popup of the first circle is pinned by Start: its Done button closes it.
circle "${CIRCLES[0]}"
STEP="6 Done closes '$CAPTION'"
read_geometry "$(window_id "$CAPTION")"
point "$((CX + CW - 35))" "$((CY + CH - 32))"
xdotool click 1
wait_until "$TIMEOUT_MS" is_hidden "$CAPTION" || fail "Done did not close '$CAPTION'"
for entry in "${CIRCLES[@]}"; do
    circle "$entry"
    STEP="6 $NAME: into the title bar of '$CAPTION' and out"
    point "$EMPTY_X" "$EMPTY_Y"
    point "$PX" "$PY"
    wait_until "$TIMEOUT_MS" is_shown "$CAPTION" || fail "hovering $NAME opened no window '$CAPTION'"
    wait_until 3000 is_settled "$(window_id "$CAPTION")" || fail "'$CAPTION' did not settle on the screen"
    # The middle of the title bar: on the frame, above the client area.
    title_x=$((FX + FW / 2))
    title_y=$((FY + (CY - FY) / 2))
    point "$title_x" "$title_y"
    holds_for 500 is_shown "$CAPTION" || fail "'$CAPTION' closed when the pointer went from $NAME onto its title bar"
    point "$EMPTY_X" "$EMPTY_Y"
    wait_until "$TIMEOUT_MS" is_hidden "$CAPTION" ||
        fail "'$CAPTION', entered over its title bar at $title_x,$title_y, stays shown after the pointer left it"
    log "6. $NAME: the pointer went onto the title bar of '$CAPTION' ($title_x,$title_y), which closed once it left"
done

# ---- 5. Held: a popup entered from its circle stays, and closes when left ----

circle "${CIRCLES[1]}"
STEP="5 pointer into the popup of $NAME"
point "$PX" "$PY"
wait_until "$TIMEOUT_MS" is_shown "$CAPTION" || fail "hovering $NAME opened no window '$CAPTION'"
wait_until 3000 is_settled "$(window_id "$CAPTION")" || fail "'$CAPTION' did not settle on the screen"
point "$((CX + CW / 2))" "$((CY + CH / 2))"
holds_for 700 is_shown "$CAPTION" || fail "'$CAPTION' closed when the pointer went from $NAME into it"
log "5. the pointer went from $NAME into '$CAPTION', which stays"
shot "held-$NAME"
point "$EMPTY_X" "$EMPTY_Y"
wait_until "$TIMEOUT_MS" is_hidden "$CAPTION" ||
    fail "'$CAPTION', entered from its circle, stays shown after the pointer left it"
log "   and closes when the pointer leaves it"

# ---- 5. A click pins; the pinned popup stays after the pointer leaves ----

for entry in "${CIRCLES[@]}"; do
    circle "$entry"
    STEP="5 click pins $NAME"
    point "$EMPTY_X" "$EMPTY_Y"
    point "$PX" "$PY"
    wait_until "$TIMEOUT_MS" is_shown "$CAPTION" || fail "hovering $NAME opened no window '$CAPTION'"
    xdotool click 1
    point "$EMPTY_X" "$EMPTY_Y"
    holds_for 700 is_shown "$CAPTION" || fail "'$CAPTION' closed after a click on $NAME and the pointer leaving"
    log "5. a click on $NAME pinned '$CAPTION'"
done
STEP="5 all popups pinned"
for entry in "${CIRCLES[@]}"; do
    circle "$entry"
    is_shown "$CAPTION" || fail "'$CAPTION' is no longer shown"
done
shot "all-pinned"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended (see $LOGS/setup.log)"

# ---- 7. One item checked in the Options menu; the menu in the window's font ----

circle "${CIRCLES[1]}"
STEP="7 Options menu with '$CAPTION' checked"
for entry in "${CIRCLES[@]}"; do
    circle "$entry"
    [ "$NAME" = USBHighlight ] && continue
    read_geometry "$(window_id "$CAPTION")"
    point "$((CX + CW - 35))" "$((CY + CH - 32))"
    xdotool click 1
    wait_until "$TIMEOUT_MS" is_hidden "$CAPTION" || fail "Done did not close '$CAPTION'"
done
point "$EMPTY_X" "$EMPTY_Y"
xdotool click 1
xdotool key alt+o
sleep 0.5
shot "options-menu-one-checked"
xdotool key Escape
xdotool key Escape

# ---- 8. Restored, the main window fills the work area ----

STEP="8 restore the main window"
read_geometry "$MAIN_ID"
point "$((FX + FW / 2))" "$((FY + (CY - FY) / 2))"
xdotool click --repeat 2 --delay 100 1
restored_on_work_area() {
    local state
    state=$(xprop -id "$MAIN_ID" _NET_WM_STATE 2>/dev/null)
    case $state in *_NET_WM_STATE_MAXIMIZED_*) return 1 ;; esac
    is_settled "$MAIN_ID" && [ "$FX $FY $FW $FH" = "$WORKAREA" ]
}
wait_until "$TIMEOUT_MS" restored_on_work_area || {
    read_geometry "$MAIN_ID"
    fail "restored 'Setup' has frame $FX $FY $FW $FH, state [$(xprop -id "$MAIN_ID" _NET_WM_STATE)], not the work area $WORKAREA"
}
log "8. restored, 'Setup' fills the work area: frame $FX,$FY ${FW}x$FH"
shot "restored-main-window"

log "all steps passed; screenshots in $LOGS"
echo "e2e: PASSED"
exit 0
