#!/bin/bash
# End-to-end run of a board maker's loop in a real X server: the program follows a copy of
# the shipped description on disk while a script edits it.
#
#   tests/e2e/run-authoring-e2e.sh BUILD_DIR
#
# Copies template/MainForm.desc and its pictures into a scratch folder, starts Xvfb on a
# free display, the openbox window manager and BUILD_DIR/template/Setup --description on
# the copy, then drives the real pointer and keyboard with xdotool:
#   1. the main window opens maximised; Start in the help window, then Done, leave the
#      board with no popup;
#   2. a save (by renaming a new file over the old one) that changes the LED circle's
#      Title and Left: without a restart, the circle lights at its new place with its new
#      caption, nothing answers at the old place, and the Options menu opens the new
#      caption by its accelerator;
#   3. a save with a fault: the red bar appears across the top of the window, the program
#      names FILE:LINE of the fault, and the board stays: its circles still open popups;
#      the next good save clears the bar;
#   4. F12 lays the design overlay over the board; dragging the DC Power circle writes its
#      new Left and Top into the file, no other byte changes, and the file still passes
#      the checker.
#
# Screenshots and logs go to $E2E_SHOTS (default BUILD_DIR/e2e-authoring-shots). Exit
# status: 0 passed, 1 a step failed, 2 the run could not start (missing tool or build).
#
# Debian packages needed beyond the build's: xvfb openbox xdotool x11-utils
#
# Environment: E2E_SHOTS, E2E_SCREEN (default 1280x1024), E2E_TIMEOUT_MS (wait for one
# window event, default 8000).

set -u
SCRIPT_NAME=authoring-e2e

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
SETUP="$BUILD/template/Setup"
CHECK="$BUILD/template/board-check"
GRAB="$BUILD/tests/screengrab"
LOGS="${E2E_SHOTS:-$BUILD/e2e-authoring-shots}"
SCREEN="${E2E_SCREEN:-1280x1024}"
TIMEOUT_MS="${E2E_TIMEOUT_MS:-8000}"

. "$SRC/tests/e2e/session.sh"

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
for f in "$SETUP" "$CHECK" "$GRAB"; do
    [ -x "$f" ] || {
        echo "$SCRIPT_NAME: $f is missing; build the targets Setup, board-check and screengrab" >&2
        exit 2
    }
done

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-authoring-e2e.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"
trap cleanup EXIT
trap 'exit 130' INT TERM
APP_LOG="$LOGS/setup.log"

pixel() { pixels "$1" "$2" 1 1; }

# ---- The board a maker works on: the shipped description and its pictures ----

BOARD_DIR="$WORK/board"
DESC="$BOARD_DIR/MainForm.desc"
mkdir -p "$BOARD_DIR/assets"
cp "$SRC/template/MainForm.desc" "$DESC"
cp "$SRC/assets/board.jpg" "$SRC/assets/polarity.bmp" "$BOARD_DIR/assets/"

# The line of the first line matching $2 at or after the line of the first matching $1.
line_after() {
    awk -v start="$1" -v want="$2" 'index($0, start) { on = 1 } on && index($0, want) { print NR; exit }' "$DESC"
}

# Saves the description as an editor that renames a new file over the old one does.
save_renamed() {
    cp "$1" "$DESC.new" && mv -f "$DESC.new" "$DESC"
}

# Saves the description in place, as an editor that rewrites the file does.
save_in_place() {
    cat "$1" >"$DESC"
}

# ---- Start the X server, the window manager and the program ----

STEP="X server"
start_xvfb "$SCREEN"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg"
log "X server on $DISPLAY, screen $SCREEN"

STEP="window manager"
start_openbox
read -r WA_X WA_Y WA_W WA_H < <(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)
ROOT_W=$(xwininfo -root | awk '/^ *Width:/ {print $NF}')
ROOT_H=$(xwininfo -root | awk '/^ *Height:/ {print $NF}')
WORKAREA="${WA_X:-0} ${WA_Y:-0} ${WA_W:-$ROOT_W} ${WA_H:-$ROOT_H}"

STEP="program start"
"$SETUP" --description "$DESC" >"$APP_LOG" 2>&1 &
APP_PID=$!

# ---- 1. The main window, with no popup over the board ----

STEP="1 main window from the file"
is_maximised() {
    local id state
    id=$(window_id Setup)
    [ -n "$id" ] || return 1
    state=$(xprop -id "$id" _NET_WM_STATE 2>/dev/null)
    case $state in *_NET_WM_STATE_MAXIMIZED_VERT*) ;; *) return 1 ;; esac
    read_geometry "$id" || return 1
    [ "$FX $FY $FW $FH" = "$WORKAREA" ]
}
wait_until "$TIMEOUT_MS" is_maximised || fail "no maximised window 'Setup' appeared"
MAIN_ID=$(window_id Setup)
wait_until "$TIMEOUT_MS" is_shown Help || fail "no window 'Help' within $TIMEOUT_MS ms"
HELP_ID=$(window_id Help)
wait_until 3000 is_settled "$HELP_ID" || fail "'Help' did not settle on the screen"
# Start (73 x 25, near two thirds of the client width, 21 pixels above its bottom) begins
# the tour; Done (35 pixels from the popup's right, 32 from its bottom) ends it.
point "$((CX + (203 * CW * 2 + 305) / 610))" "$((CY + CH - 21))"
xdotool click 1
wait_until "$TIMEOUT_MS" is_shown "External Power" || fail "Start did not open 'External Power'"
wait_until 3000 is_settled "$(window_id "External Power")" || fail "'External Power' did not settle"
point "$((CX + CW - 35))" "$((CY + CH - 32))"
xdotool click 1
wait_until "$TIMEOUT_MS" is_hidden "External Power" || fail "Done did not close 'External Power'"

# Where the board is: centred on the window by its outer size, in client coordinates; the
# client area starts at the first white row below the menu bar.
read_geometry "$MAIN_ID"
MAIN_CX=$CX
MAIN_CY=$CY
CLIENT_Y=$(pixels "$((CX + 2))" "$CY" 1 120 | awk -v y="$CY" '$1 == "ffffff" {print y + NR - 1; exit}')
[ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
BX=$((MAIN_CX + (FW - 600) / 2))
BY=$((CLIENT_Y + (FH - 510) / 2))
EMPTY_X=$((MAIN_CX + FW - 60))
EMPTY_Y=$((CLIENT_Y + 150))
point "$EMPTY_X" "$EMPTY_Y"
log "1. 'Setup' shows $DESC; the board at $BX,$BY"
shot "from-file"

# Hovers a circle's centre (its place on the photograph) and waits for a popup's caption.
hover_opens() { # left top width height caption
    point "$EMPTY_X" "$EMPTY_Y"
    wait_until "$TIMEOUT_MS" is_hidden "$5" || return 1
    point "$((BX + $1 + $3 / 2))" "$((BY + $2 + $4 / 2))"
    wait_until "$TIMEOUT_MS" is_shown "$5"
}

# ---- 2. A renaming save moves and renames a circle, without a restart ----

STEP="2 save a new title and place"
hover_opens 21 98 65 25 "LED Light" || fail "the LED circle did not open 'LED Light' before the edit"
point "$EMPTY_X" "$EMPTY_Y"
title_line=$(line_after "object LedHighlight:" "Title = ")
left_line=$(line_after "object LedHighlight:" "Left = ")
sed -e "${title_line}s/'&LED Light'/'\&LED Lamp'/" -e "${left_line}s/Left = 21/Left = 121/" "$DESC" >"$WORK/edited.desc"
[ "$(diff "$DESC" "$WORK/edited.desc" | grep -c '^>')" -eq 2 ] || fail "the edit did not take (lines $title_line, $left_line)"
save_renamed "$WORK/edited.desc"
hover_opens 121 98 65 25 "LED Lamp" || fail "the circle did not follow the file: no 'LED Lamp' at its new place"
log "2. after the save, the circle at its new place opens 'LED Lamp'"
shot "renamed-circle"
point "$EMPTY_X" "$EMPTY_Y"
point "$((BX + 21 + 10))" "$((BY + 98 + 12))"
holds_for 800 is_hidden "LED Lamp" || fail "the old place of the LED circle still opens its popup"
holds_for 200 is_hidden "LED Light" || fail "the old caption 'LED Light' still opens"
point "$EMPTY_X" "$EMPTY_Y"
xdotool click 1
xdotool key alt+o
sleep 0.5
shot "options-menu-after-save"
xdotool key l
wait_until "$TIMEOUT_MS" is_shown "LED Lamp" || fail "the Options menu has no item '&LED Lamp'"
log "   the Options menu opened 'LED Lamp' by its accelerator"
read_geometry "$(window_id "LED Lamp")"
point "$((CX + CW - 35))" "$((CY + CH - 32))"
xdotool click 1
wait_until "$TIMEOUT_MS" is_hidden "LED Lamp" || fail "Done did not close 'LED Lamp'"

# ---- 3. A save with a fault shows the bar; the board stays; a good save clears it ----

STEP="3 save a fault"
fault_line=$(line_after "object DCINHighlight:" "Title = ")
sed "${fault_line}s/Title = .*/Title = 7/" "$DESC" >"$WORK/broken.desc"
cp "$DESC" "$WORK/good.desc"
save_in_place "$WORK/broken.desc"
bar_shown() { [ "$(pixel "$((MAIN_CX + 4))" "$((CLIENT_Y + 3))")" = a31616 ]; }
named_fault() { grep -q "^$DESC:$fault_line: .*'Title'.*expected a string" "$APP_LOG"; }
wait_until "$TIMEOUT_MS" bar_shown || fail "no fault bar across the top of the window"
wait_until "$TIMEOUT_MS" named_fault || fail "the program did not name $DESC:$fault_line"
log "3. the fault bar shows; the program said: $(grep "^$DESC:" "$APP_LOG" | tail -1)"
shot "fault-bar"
hover_opens 25 275 55 33 "External Power" || fail "with the fault shown, the board's circles no longer open popups"
hover_opens 121 98 65 25 "LED Lamp" || fail "with the fault shown, the last good board is gone"
point "$EMPTY_X" "$EMPTY_Y"
save_in_place "$WORK/good.desc"
wait_until "$TIMEOUT_MS" eval '! bar_shown' || fail "the good save did not clear the fault bar"
log "   the next good save cleared the bar"

# ---- 4. The design overlay: drag a circle, and the file changes at its numbers only ----

STEP="4 design overlay"
cp "$DESC" "$WORK/before-drag.desc"
point "$EMPTY_X" "$EMPTY_Y"
xdotool click 1
xdotool key F12
sleep 0.5
shot "design-overlay"
dc_left=$(awk -v l="$(line_after "object DCINHighlight:" "Left = ")" 'NR == l {print $3}' "$DESC")
dc_top=$(awk -v l="$(line_after "object DCINHighlight:" "Top = ")" 'NR == l {print $3}' "$DESC")
from_x=$((BX + dc_left + 40))
from_y=$((BY + dc_top + 26))
point "$from_x" "$from_y"
xdotool mousedown 1
for step in 1 2 3 4 5; do
    point "$((from_x + step * 6))" "$((from_y + step * 4))"
done
xdotool mouseup 1
file_changed() { ! cmp -s "$DESC" "$WORK/before-drag.desc"; }
wait_until "$TIMEOUT_MS" file_changed || fail "dragging the DC Power circle did not write the file"
cp "$WORK/before-drag.desc" "$LOGS/before-drag.desc"
cp "$DESC" "$LOGS/after-drag.desc"
diff "$WORK/before-drag.desc" "$DESC" >"$LOGS/drag.diff"
log "4. the drag wrote:"
sed 's/^/    /' "$LOGS/drag.diff"
expected_diff=$(
    l=$(line_after "object DCINHighlight:" "Left = ")
    t=$(line_after "object DCINHighlight:" "Top = ")
    sed -e "${l}s/Left = $dc_left/Left = $((dc_left + 30))/" -e "${t}s/Top = $dc_top/Top = $((dc_top + 20))/" \
        "$WORK/before-drag.desc" | cmp -s - "$DESC" && echo same
)
[ "$expected_diff" = same ] || fail "the file changed other than DC Power's Left and Top by 30, 20: $(cat "$LOGS/drag.diff")"
"$CHECK" "$DESC" >"$LOGS/check.log" 2>/dev/null || fail "the dragged file fails the checker: $(cat "$LOGS/check.log")"
grep -q "warning: Circle 'DCINHighlight'" "$LOGS/check.log" &&
    fail "the dragged circle has a warning: $(cat "$LOGS/check.log")"
sleep 1
shot "after-drag"
app_alive || fail "the program ended"

log "all steps passed; screenshots in $LOGS"
echo "$SCRIPT_NAME: PASSED"
exit 0
