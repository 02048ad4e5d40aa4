#!/bin/bash
# End-to-end run of both boards on a German desktop, in a real X server.
#
#   tests/e2e/run-german-e2e.sh BUILD_DIR
#
# Starts Xvfb on a free display and the openbox window manager, then
#   1. the shipped board (BUILD_DIR/template/Setup) with LANGUAGE=de: the help window
#      opens by itself as "Hilfe" (screenshot), the title line across the main window
#      reads "Einrichtungsprogramm für die USB-ZQ12-08 Serie", Start in the help window
#      opens the first circle's popup, captioned "Externe Stromversorgung" from the
#      board's catalogue (screenshot), Alt+E opens the "&Einstellungen" menu,
#      which an English menu bar does not have (screenshot), and the Help menu's second
#      item opens "Technische Unterstützung" (screenshot);
#   2. the example board (BUILD_DIR/examples/calibration-board/CalibrationBoard) with
#      LANG=de_AT.UTF-8 and no LANGUAGE, so the regional variant falls back to German:
#      the cards window opens as "Eingebaute PCI-ZQ16 Karten", the help window as
#      "Hilfe", the title line is German (screenshot), and Start with the simulated card absent brings the failure box as
#      "Totalausfall der A/D-Wandlung" with Qt's German buttons (screenshot); a click on
#      its last button, Abbrechen, closes it and no run follows.
# The popups' captions are the boards' own texts: a popup is found as the window that
# is neither a main window nor one of the program's.
#
# Screenshots and the logs go to $E2E_SHOTS (default BUILD_DIR/e2e-german-shots). Exit
# status: 0 passed, 1 a step failed, 2 the run could not start (missing tool or build).
#
# Debian packages needed beyond the build's: xvfb openbox xdotool x11-utils
#
# Environment: E2E_SHOTS, E2E_SCREEN (default 1280x1024), E2E_TIMEOUT_MS (wait for one
# window event, default 8000), E2E_MAIN_CAPTION and E2E_EXAMPLE_CAPTION (the main
# windows' captions, which the boards' catalogues translate: default "Einrichtung" and
# "PCI-ZQ16-CAL Einrichtung").

set -u
SCRIPT_NAME=german-e2e

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
SETUP="$BUILD/template/Setup"
EXAMPLE="$BUILD/examples/calibration-board/CalibrationBoard"
GRAB="$BUILD/tests/screengrab"
TITLE_MATCH="$BUILD/examples/calibration-board/tests/example-title-match"
LOGS="${E2E_SHOTS:-$BUILD/e2e-german-shots}"
SCREEN="${E2E_SCREEN:-1280x1024}"
TIMEOUT_MS="${E2E_TIMEOUT_MS:-8000}"
MAIN_CAPTION="${E2E_MAIN_CAPTION:-Einrichtung}"
EXAMPLE_CAPTION="${E2E_EXAMPLE_CAPTION:-PCI-ZQ16-CAL Einrichtung}"
# The first circle's title, from the shipped board's catalogue, is the popup's caption.
POPUP_DE="Externe Stromversorgung"

HELP_CAPTION="Hilfe"
TECH_CAPTION="Technische Unterstützung"
TITLE_DE="Einrichtungsprogramm für die USB-ZQ12-08 Serie"
TITLE_EN="USB-ZQ12-08 Series Setup Program"
CARDS_CAPTION="Eingebaute PCI-ZQ16 Karten"
# The example's title line: found or not, as the maker's registry export file says.
EXAMPLE_TITLES=("Einrichtungsprogramm für die PCI-ZQ16 Serie" "Keine Karte der PCI-ZQ16 Serie gefunden")
FAILURE_CAPTION="Totalausfall der A/D-Wandlung"

. "$SRC/tests/e2e/session.sh"

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
for f in "$SETUP" "$EXAMPLE" "$GRAB" "$TITLE_MATCH"; do
    [ -x "$f" ] || {
        echo "$SCRIPT_NAME: $f is missing; build the targets Setup, CalibrationBoard," \
            "screengrab and example-title-match" >&2
        exit 2
    }
done

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-german-e2e.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"

trap cleanup EXIT
trap 'exit 130' INT TERM

# ---- Looking at windows from outside ----

is_maximised() {
    local id
    id=$(window_id "$1")
    [ -n "$id" ] || return 1
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        is_settled "$id"
}

# The name of a shown window whose name is none of the arguments, or nothing.
OTHER_NAME=""
other_window() {
    local w name known
    OTHER_NAME=""
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$w" 2>/dev/null)
        for known in "$@"; do
            [ "$name" = "$known" ] && continue 2
        done
        OTHER_NAME=$name
        return 0
    done
    return 1
}

# Sets CLIENT_Y to the first white row below the menu bar of the main window whose client
# area starts at $1,$2.
find_client_top() {
    CLIENT_Y=$(pixels "$(($1 + 2))" "$2" 1 120 | awk -v y="$2" '$1 == "ffffff" {print y + NR - 1; exit}')
    [ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
}

# ---- Start the X server and the window manager ----

STEP="X server"
start_xvfb "$SCREEN"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
unset LC_ALL LC_MESSAGES LANGUAGE
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg" LANG=C.UTF-8
log "X server on $DISPLAY, screen $SCREEN"
STEP="window manager"
start_openbox
point 1 1

# ---- 1. The shipped board with LANGUAGE=de ----

STEP="1 shipped board start"
LANGUAGE=de "$SETUP" >"$LOGS/setup.log" 2>&1 &
APP_PID=$!
APP_LOG="$LOGS/setup.log"
wait_until "$TIMEOUT_MS" is_shown "$MAIN_CAPTION" || fail "no window '$MAIN_CAPTION' appeared"
wait_until "$TIMEOUT_MS" is_maximised "$MAIN_CAPTION" || fail "'$MAIN_CAPTION' was not maximised"
MAIN_ID=$(window_id "$MAIN_CAPTION")
read_geometry "$MAIN_ID"
MAIN_CX=$CX
MAIN_CY=$CY
MAIN_CW=$CW
MAIN_FW=$FW

STEP="1 help window"
wait_until "$TIMEOUT_MS" is_shown "$HELP_CAPTION" || fail "no window '$HELP_CAPTION' opened by itself"
is_hidden Help || fail "an English 'Help' window is shown as well"
settle "$HELP_CAPTION"
HELP_CX=$CX
HELP_CY=$CY
HELP_CW=$CW
HELP_CH=$CH
log "1. '$HELP_CAPTION' opened by itself"
shot help-window-de

STEP="1 title line"
find_client_top "$MAIN_CX" "$MAIN_CY"
expect_title_line "$SHOT_FILE" "$MAIN_CX $CLIENT_Y $MAIN_CW 40" "$TITLE_DE" "$TITLE_EN"

STEP="1 Start in the help window"
# Start (73 x 25) stands near two thirds of the client width, 21 pixels above its bottom.
click_at "$((HELP_CX + (203 * HELP_CW * 2 + 305) / 610))" "$((HELP_CY + HELP_CH - 21))"
wait_until "$TIMEOUT_MS" is_hidden "$HELP_CAPTION" || fail "Start did not hide '$HELP_CAPTION'"
wait_until "$TIMEOUT_MS" other_window "$MAIN_CAPTION" || fail "Start opened no popup"
POPUP=$OTHER_NAME
[ "$POPUP" = "$POPUP_DE" ] || fail "the first circle's popup is captioned '$POPUP', not '$POPUP_DE'"
settle "$POPUP"
log "   Start hid '$HELP_CAPTION' and opened the popup '$POPUP'"
shot popup-de

STEP="1 settings menu"
EMPTY_X=$((MAIN_CX + MAIN_FW - 60))
EMPTY_Y=$((CLIENT_Y + 150))
click_at "$EMPTY_X" "$EMPTY_Y"
menu_before=$(pixels "$MAIN_CX" "$CLIENT_Y" 400 200 | md5sum)
xdotool key alt+e
menu_open() { [ "$(pixels "$MAIN_CX" "$CLIENT_Y" 400 200 | md5sum)" != "$menu_before" ]; }
wait_until 3000 menu_open || fail "Alt+E opened no menu: there is no '&Einstellungen'"
sleep 0.3
log "   Alt+E opened the '&Einstellungen' menu"
shot settings-menu-de
xdotool key Escape
xdotool key Escape

STEP="1 technical support"
# The Help menu is the menu bar's last; it opens with its first item marked, and the
# second opens the support window.
xdotool key alt+h
sleep 0.3
xdotool key Down Return
wait_until "$TIMEOUT_MS" is_shown "$TECH_CAPTION" || fail "the Help menu's second item opened no '$TECH_CAPTION'"
settle "$TECH_CAPTION"
log "   the Help menu opened '$TECH_CAPTION'"
shot technical-support-de
app_alive || fail "the program ended"
stop_pid "$APP_PID"
APP_PID=""

# ---- 2. The example board with LANG=de_AT.UTF-8 ----

STEP="2 example board start"
point 1 1
LANG=de_AT.UTF-8 "$EXAMPLE" >"$LOGS/example.log" 2>&1 &
APP_PID=$!
APP_LOG="$LOGS/example.log"
wait_until "$TIMEOUT_MS" is_shown "$EXAMPLE_CAPTION" || fail "no window '$EXAMPLE_CAPTION' appeared"
wait_until "$TIMEOUT_MS" is_maximised "$EXAMPLE_CAPTION" || fail "'$EXAMPLE_CAPTION' was not maximised"
read_geometry "$(window_id "$EXAMPLE_CAPTION")"
MAIN_CX=$CX
MAIN_CY=$CY
MAIN_CW=$CW
MAIN_FW=$FW
MAIN_FH=$FH
wait_until "$TIMEOUT_MS" is_shown "$CARDS_CAPTION" || fail "no window '$CARDS_CAPTION' appeared"
wait_until "$TIMEOUT_MS" is_shown "$HELP_CAPTION" || fail "no window '$HELP_CAPTION' opened by itself"
log "2. '$CARDS_CAPTION' and '$HELP_CAPTION' opened by themselves"

STEP="2 close the cards and help windows"
settle "$CARDS_CAPTION"
click_at "$((CX + CW / 2))" "$((CY + CH - 13))"
wait_until "$TIMEOUT_MS" is_hidden "$CARDS_CAPTION" || fail "the Close button did not hide '$CARDS_CAPTION'"
settle "$HELP_CAPTION"
click_at "$((CX + CW / 3))" "$((CY + CH - 21))"
wait_until "$TIMEOUT_MS" is_hidden "$HELP_CAPTION" || fail "the Close button did not hide '$HELP_CAPTION'"

STEP="2 title line"
find_client_top "$MAIN_CX" "$MAIN_CY"
shot example-de
band="$MAIN_CX $CLIENT_Y $MAIN_CW 40"
title=""
for wanted in "${EXAMPLE_TITLES[@]}"; do
    # shellcheck disable=SC2086
    "$TITLE_MATCH" "$SHOT_FILE" $band "$wanted" >/dev/null && title=$wanted
done
[ -n "$title" ] || fail "the title line reads neither '${EXAMPLE_TITLES[0]}' nor '${EXAMPLE_TITLES[1]}'"
for english in "PCI-ZQ16 Series Setup Program" "No PCI-ZQ16 Series Card Found"; do
    # shellcheck disable=SC2086
    "$TITLE_MATCH" "$SHOT_FILE" $band "$english" >/dev/null &&
        fail "the title line matches '$english' as well; the check cannot tell them apart"
done
log "   the title line reads '$title'"

STEP="2 pin the Gain Trimmer popup"
BX=$((MAIN_CX + (MAIN_FW - 600) / 2))
BY=$((CLIENT_Y + (MAIN_FH - 510) / 2))
click_at "$((BX + 262 + 28))" "$((BY + 40 + 28))"
wait_until "$TIMEOUT_MS" other_window "$EXAMPLE_CAPTION" || fail "a click on the Gain Trimmer circle opened no popup"
GAIN=$OTHER_NAME
point "$((MAIN_CX + MAIN_FW - 60))" "$((CLIENT_Y + 150))"
holds_for 500 is_shown "$GAIN" || fail "the clicked '$GAIN' did not stay"
settle "$GAIN"
log "   a click on the Gain Trimmer circle pinned '$GAIN'"

STEP="2 choose the absent card and press Start"
# "Simulated card absent" at 14, 190 of the popup's client area; Start at 253, 20.
click_at "$((CX + 14))" "$((CY + 190))"
click_at "$((CX + 253))" "$((CY + 20))"
wait_until "$TIMEOUT_MS" is_shown "$FAILURE_CAPTION" || fail "Start with the card absent brought no '$FAILURE_CAPTION' box"
is_hidden "Total A/D failure" || fail "an English 'Total A/D failure' box is shown as well"
settle "$FAILURE_CAPTION"
log "   Start brought '$FAILURE_CAPTION'"
shot failure-box-de

STEP="2 Abbrechen"
# Wiederholen and Abbrechen stand at the right of the box's bottom row, Abbrechen last.
click_at "$((CX + CW - 50))" "$((CY + CH - 24))"
wait_until "$TIMEOUT_MS" is_hidden "$FAILURE_CAPTION" || fail "the click did not close '$FAILURE_CAPTION'"
holds_for 700 is_hidden "$FAILURE_CAPTION" || fail "'$FAILURE_CAPTION' came back: the run went on"
log "   Abbrechen closed it and no run followed"
app_alive || fail "the program ended"

log "PASSED; screenshots in $LOGS"
exit 0
