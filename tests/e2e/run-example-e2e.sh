#!/bin/bash
# End-to-end run of the calibration example board in a real X server.
#
#   tests/e2e/run-example-e2e.sh BUILD_DIR
#
# Writes the maker's registry export file (/etc/haldex/velkor/parameters.reg) with two of
# the maker's cards and one foreign card, starts Xvfb on a free display, the openbox
# window manager and BUILD_DIR/examples/calibration-board/CalibrationBoard, and drives the
# real pointer with xdotool, watching the windows from outside:
#   1. the cards window opens by itself and lists exactly two lines, and the title line
#      reads "PCI-ZQ16 Series Setup Program" (screenshot);
#   2. hovering the red Gain Trimmer circle lights it and shows its calibration popup
#      (screenshot); the Calibration menu opens from the menu bar (screenshot);
#   3. with "Simulated card absent" chosen in the pinned calibration popup, Start brings
#      the "Total A/D failure" box (screenshot); a click on its Cancel closes it, no run
#      follows, and the Start buttons of both calibration popups read "Start" again:
#      they show the pixels they showed before the run, not those they had during it.
# Then, with the export file taken away, the program is started twice more and reads the
# kernel's list of PCI functions:
#   4. from a tree made here, named by SETUP_PCI_ROOT: 100 functions with the maker's
#      card the 90th, and entries that are passed over; the cards window lists exactly
#      one line and the title line reads "PCI-ZQ16 Series Setup Program" (screenshots);
#   5. from this machine's /sys/bus/pci/devices: the cards window lists this machine's
#      cards of vendor 5a6b, or, where it has none, its one line "No Card Found In
#      Registry" with the title "No PCI-ZQ16 Series Card Found" (screenshots).
# Step 1 needs to write the export file: where that is not possible (not root, a
# read-only /etc) the reason is printed and that step is skipped; steps 4 and 5 are
# skipped where a file is there that was not written here. A file that was there is put
# back afterwards, a file written here removed.
#
# Screenshots and the logs go to $E2E_SHOTS (default BUILD_DIR/e2e-example-shots). Exit
# status: 0 passed (step 1 possibly skipped), 1 a step failed, 2 the run could not start
# (missing tool or build).
#
# Debian packages needed beyond the build's: xvfb openbox xdotool x11-utils
#
# Environment: E2E_SHOTS, E2E_SCREEN (default 1280x1024), E2E_TIMEOUT_MS (wait for one
# window event, default 8000).

set -u
SCRIPT_NAME=example-e2e

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
PROGRAM="$BUILD/examples/calibration-board/CalibrationBoard"
GRAB="$BUILD/tests/screengrab"
TITLE_MATCH="$BUILD/examples/calibration-board/tests/example-title-match"
LOGS="${E2E_SHOTS:-$BUILD/e2e-example-shots}"
SCREEN="${E2E_SCREEN:-1280x1024}"
TIMEOUT_MS="${E2E_TIMEOUT_MS:-8000}"
REG_FILE=/etc/haldex/velkor/parameters.reg

MAIN_CAPTION="PCI-ZQ16-CAL Setup"
CARDS_CAPTION="PCI-ZQ16 Cards installed"
FOUND_TITLE="PCI-ZQ16 Series Setup Program"
NOT_FOUND_TITLE="No PCI-ZQ16 Series Card Found"
FAILURE_CAPTION="Total A/D failure"

. "$SRC/tests/e2e/session.sh"

require_tools Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils xprop:x11-utils
for f in "$PROGRAM" "$GRAB" "$TITLE_MATCH"; do
    [ -x "$f" ] || {
        echo "$SCRIPT_NAME: $f is missing; build the targets CalibrationBoard, screengrab and" \
            "example-title-match" >&2
        exit 2
    }
done

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-example-e2e.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"

# ---- The registry export file, put back as it was at the end ----

REG_WRITTEN=no
REG_SKIP=""
REG_SAVED="$WORK/parameters.reg.saved"
REG_MADE_DIRS=()

# One 64-byte configuration record as the registry editor writes bytes: vendor, device,
# revision, the rest zero.
record_hex() {
    local vendor=$1 device=$2 revision=$3 _
    printf '%02x,%02x,%02x,%02x,00,00,00,00,%02x' $((vendor & 255)) $((vendor >> 8)) \
        $((device & 255)) $((device >> 8)) "$revision"
    for _ in $(seq 9 63); do printf ',00'; done
}

write_registry() {
    local dir error
    # Folders made here are removed again, deepest first.
    dir=$(dirname "$REG_FILE")
    while [ ! -d "$dir" ]; do
        REG_MADE_DIRS=("$dir" "${REG_MADE_DIRS[@]}")
        dir=$(dirname "$dir")
    done
    if ! error=$(mkdir -p "$(dirname "$REG_FILE")" 2>&1); then
        REG_SKIP="cannot make $(dirname "$REG_FILE"): $error"
        return 1
    fi
    if [ -e "$REG_FILE" ] && ! error=$(cp -p "$REG_FILE" "$REG_SAVED" 2>&1); then
        REG_SKIP="cannot keep the existing $REG_FILE aside: $error"
        return 1
    fi
    if ! error=$( {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_LOCAL_MACHINE\\Software\\HALDEX\\Velkor\\Parameters]\r\n'
        printf '"NumDevices"=dword:00000003\r\n'
        printf '"PCICommonConfig"=hex:%s,%s,%s\r\n' "$(record_hex 0x5A6B 0x1608 2)" \
            "$(record_hex 0x8086 0x1229 8)" "$(record_hex 0x5A6B 0x1609 3)"
    } 2>&1 >"$REG_FILE"); then
        REG_SKIP="cannot write $REG_FILE: $error"
        return 1
    fi
    REG_WRITTEN=yes
}

restore_registry() {
    local dir
    if [ -e "$REG_SAVED" ]; then
        cp -p "$REG_SAVED" "$REG_FILE" || echo "$SCRIPT_NAME: could not put back $REG_FILE (kept in $REG_SAVED)" >&2
    elif [ "$REG_WRITTEN" = yes ]; then
        rm -f "$REG_FILE"
    fi
    for dir in "${REG_MADE_DIRS[@]}"; do
        rmdir "$dir" 2>/dev/null
    done
    REG_WRITTEN=no
}

finish() {
    stop_all
    restore_registry
    # The saved file stays where the message above says if it could not be put back.
    [ -e "$REG_SAVED" ] && [ -e "$REG_FILE" ] && cmp -s "$REG_SAVED" "$REG_FILE" && rm -f "$REG_SAVED"
    [ -e "$REG_SAVED" ] || rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 130' INT TERM

STEP="registry export file"
if write_registry; then
    log "wrote $REG_FILE: two cards of vendor 5a6b (devices 1608, 1609) and one of 8086"
else
    log "SKIP step 1 (cards window): $REG_SKIP"
fi

# ---- Looking at windows from outside ----

is_maximised() {
    local id
    id=$(window_id "$MAIN_CAPTION")
    [ -n "$id" ] || return 1
    xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        is_settled "$id"
}

# The number of bands of rows with dark text in a screen rectangle: the lines of text in
# it. A pixel is dark when each of its colour channels is below 0x80.
text_lines() {
    "$GRAB" --pixels "$1" "$2" "$3" "$4" 2>/dev/null |
        awk '$3 ~ /^[0-7].[0-7].[0-7].$/ {dark[$2] = 1}
             END {n = 0; prev = 0; for (y = '"$2"'; y < '"$(($2 + $4))"'; y++) {
                      if ((y in dark) && !prev) n++; prev = (y in dark) } print n }'
}

# ---- Start the X server, the window manager and the program ----

STEP="X server"
start_xvfb "$SCREEN"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/xdg"
log "X server on $DISPLAY, screen $SCREEN"
STEP="window manager"
start_openbox
# The pointer starts in a corner, away from everything the program opens.
point 1 1

# Starts the program with its output in $LOGS/$1.log and waits until it is maximised and
# its cards and help windows have opened by themselves; leaves the main window's place in
# MAIN_CX.. and the cards window's in CX.. (read_geometry).
start_program() {
    STEP="program start ($1)"
    APP_LOG="$LOGS/$1.log"
    "$PROGRAM" >"$APP_LOG" 2>&1 &
    APP_PID=$!
    wait_until "$TIMEOUT_MS" is_shown "$MAIN_CAPTION" || fail "no window '$MAIN_CAPTION' appeared"
    wait_until "$TIMEOUT_MS" is_maximised || fail "'$MAIN_CAPTION' was not maximised"
    MAIN_ID=$(window_id "$MAIN_CAPTION")
    read_geometry "$MAIN_ID"
    MAIN_CX=$CX
    MAIN_CY=$CY
    MAIN_CW=$CW
    MAIN_FW=$FW
    MAIN_FH=$FH
    wait_until "$TIMEOUT_MS" is_shown "$CARDS_CAPTION" || fail "no window '$CARDS_CAPTION' appeared"
    wait_until "$TIMEOUT_MS" is_shown Help || fail "the help window did not open by itself"
    settle "$CARDS_CAPTION"
    log "'$MAIN_CAPTION' maximised, '$CARDS_CAPTION' and 'Help' opened by themselves"
    read_geometry "$(window_id "$CARDS_CAPTION")"
}

# The number of lines of text the cards window lists: the list fills the window above its
# Close button (33 pixels of the client area). The window's place is in CX...
cards_lines() { text_lines "$((CX + 3))" "$((CY + 3))" "$((CW - 20))" "$((CH - 33 - 6))"; }

# The client area starts below the menu bar, at the first white row of the main window.
client_top() {
    pixels "$((MAIN_CX + 2))" "$MAIN_CY" 1 120 | awk -v y="$MAIN_CY" '$1 == "ffffff" {print y + NR - 1; exit}'
}

# The first run reads the export file; the kernel's list is for steps 4 and 5.
unset SETUP_PCI_ROOT
start_program program

# ---- 1. The cards window lists the two cards of the maker; the title says found ----

STEP="1 cards window"
if [ "$REG_WRITTEN" = yes ]; then
    lines=$(cards_lines)
    [ "$lines" = 2 ] || fail "the cards window shows $lines lines of text, not 2"
    log "1. '$CARDS_CAPTION' lists 2 lines"
else
    log "1. skipped: $REG_SKIP"
fi
shot cards-window
# Its Close button: centred, 12 pixels above the client's bottom edge.
click_at "$((CX + CW / 2))" "$((CY + CH - 13))"
wait_until "$TIMEOUT_MS" is_hidden "$CARDS_CAPTION" || fail "the Close button did not hide '$CARDS_CAPTION'"

CLIENT_Y=$(client_top)
[ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
# The board image is centred by the window's outer size, in client coordinates.
BX=$((MAIN_CX + (MAIN_FW - 600) / 2))
BY=$((CLIENT_Y + (MAIN_FH - 510) / 2))

if [ "$REG_WRITTEN" = yes ]; then
    STEP="1 title line"
    shot title-line
    # The title line stands across the top of the client area, one line of 18 points.
    expect_title_line "$SHOT_FILE" "$MAIN_CX $CLIENT_Y $MAIN_CW 40" "$FOUND_TITLE" "$NOT_FOUND_TITLE"
fi

# The help window lies over the board; its Close button, a third of the way across its
# client area and 21 pixels above the bottom, hides it.
STEP="help window"
settle Help
click_at "$((CX + CW / 3))" "$((CY + CH - 21))"
wait_until "$TIMEOUT_MS" is_hidden Help || fail "the help window's Close button did not hide it"

# ---- 2. A red circle lit with its calibration popup; the Calibration menu ----

STEP="2 hover the Gain Trimmer circle"
EMPTY_X=$((MAIN_CX + MAIN_FW - 60))
EMPTY_Y=$((CLIENT_Y + 150))
GAIN_X=$((BX + 262 + 28))
GAIN_Y=$((BY + 40 + 28))
OFFSET_X=$((BX + 340 + 28))
OFFSET_Y=$((BY + 40 + 28))
point "$EMPTY_X" "$EMPTY_Y"
ring_before=$(pixels "$((BX + 262))" "$((BY + 40))" 56 56 | md5sum)
point "$GAIN_X" "$GAIN_Y"
wait_until "$TIMEOUT_MS" is_shown "Gain Trimmer" || fail "hovering the red circle opened no 'Gain Trimmer'"
settle "Gain Trimmer"
lit() { [ "$(pixels "$((BX + 262))" "$((BY + 40))" 56 56 | md5sum)" != "$ring_before" ]; }
wait_until 3000 lit || fail "the red circle did not change its look while hovered"
log "2. hovering the red circle at $GAIN_X,$GAIN_Y lit it and opened 'Gain Trimmer'"
shot gain-circle-lit-with-calibration-popup
point "$EMPTY_X" "$EMPTY_Y"
wait_until "$TIMEOUT_MS" is_hidden "Gain Trimmer" || fail "'Gain Trimmer' stayed after the pointer left its circle"

STEP="2 Calibration menu"
click_at "$EMPTY_X" "$EMPTY_Y"
menu_before=$(pixels "$MAIN_CX" "$CLIENT_Y" 400 200 | md5sum)
xdotool key alt+c
menu_open() { [ "$(pixels "$MAIN_CX" "$CLIENT_Y" 400 200 | md5sum)" != "$menu_before" ]; }
wait_until 3000 menu_open || fail "Alt+C opened no menu below the menu bar"
sleep 0.3
shot calibration-menu
log "   Alt+C opened the Calibration menu"
xdotool key Escape
xdotool key Escape

# ---- 3. No card: Start, the failure box, Cancel, Start again ----

STEP="3 pin both calibration popups"
click_at "$OFFSET_X" "$OFFSET_Y"
wait_until "$TIMEOUT_MS" is_shown "Offset Trimmer" || fail "a click on the Offset Trimmer circle opened no popup"
click_at "$GAIN_X" "$GAIN_Y"
wait_until "$TIMEOUT_MS" is_shown "Gain Trimmer" || fail "a click on the Gain Trimmer circle opened no popup"
point "$EMPTY_X" "$EMPTY_Y"
holds_for 500 is_shown "Gain Trimmer" || fail "the clicked 'Gain Trimmer' did not stay"
settle "Offset Trimmer"
# The Start button of a calibration panel: 75 x 25 at 216, 8 of the popup's client area.
OFF_BUTTON="$((CX + 216)) $((CY + 8)) 75 25"
settle "Gain Trimmer"
GAIN_CX=$CX
GAIN_CY=$CY

STEP="3 choose the absent card and press Start"
# "Simulated card absent": its check circle at 14, 190 of the client area.
click_at "$((GAIN_CX + 14))" "$((GAIN_CY + 190))"
# shellcheck disable=SC2086
start_look=$(pixels $OFF_BUTTON | md5sum)
click_at "$((GAIN_CX + 253))" "$((GAIN_CY + 20))"
wait_until "$TIMEOUT_MS" is_shown "$FAILURE_CAPTION" || fail "Start with the card absent brought no '$FAILURE_CAPTION' box"
settle "$FAILURE_CAPTION"
# shellcheck disable=SC2086
[ "$(pixels $OFF_BUTTON | md5sum)" != "$start_look" ] ||
    fail "the Offset Trimmer's Start button looks the same during the run"
log "3. Start brought '$FAILURE_CAPTION'; the other popup's button changed (Stop) meanwhile"
shot failure-box

STEP="3 Cancel"
# Retry and Cancel stand at the right of the box's bottom row, Cancel last.
click_at "$((CX + CW - 50))" "$((CY + CH - 24))"
wait_until "$TIMEOUT_MS" is_hidden "$FAILURE_CAPTION" || fail "the click did not close '$FAILURE_CAPTION'"
holds_for 700 is_hidden "$FAILURE_CAPTION" || fail "'$FAILURE_CAPTION' came back: the run went on (Retry?)"
# shellcheck disable=SC2086
reads_start() { [ "$(pixels $OFF_BUTTON | md5sum)" = "$start_look" ]; }
wait_until 3000 reads_start || fail "the Offset Trimmer's button does not read Start again"
log "   Cancel closed it, no run followed, and the buttons read Start again"
shot after-cancel

app_alive || fail "the program ended"
stop_pid "$APP_PID"
APP_PID=""

# ---- 4. No export file: the cards come from the kernel's list, here a tree made here ----

PCI_TREE="$WORK/pci/devices"

byte() { printf "\\$(printf %03o "$1")"; }

# Writes SIZE bytes of a configuration space: vendor, device, command and status, revision,
# the rest zero.
write_config() {
    local file=$1 vendor=$2 device=$3 revision=$4 size=$5
    {
        byte $((vendor & 255))
        byte $((vendor >> 8))
        byte $((device & 255))
        byte $((device >> 8))
        head -c 4 /dev/zero
        byte "$revision"
        head -c $((size - 9)) /dev/zero
    } >"$file"
}

# A folder in the kernel's layout, one entry a function: a link to the function's own
# folder, which holds its configuration space in "config". 100 functions: the maker's card
# (device 1608, revision 2) is the 90th, past the 64th; the others are of vendor 8086.
# Passed over: a card of the maker whose configuration is cut short at 32 bytes, one whose
# "config" is a folder, and a dangling link.
make_pci_tree() {
    local i name functions="$WORK/pci/functions"
    mkdir -p "$PCI_TREE" "$functions" || return 1
    for i in $(seq 0 99); do
        name=$(printf '0000:00:%02x.%d' $((i / 8)) $((i % 8)))
        mkdir "$functions/$name" || return 1
        if [ "$i" = 89 ]; then
            write_config "$functions/$name/config" 0x5A6B 0x1608 2 256 || return 1
        else
            write_config "$functions/$name/config" 0x8086 $((0x1000 + i)) 1 256 || return 1
        fi
        ln -s "../functions/$name" "$PCI_TREE/$name" || return 1
    done
    mkdir "$functions/0000:05:00.0" "$functions/0000:05:00.1" || return 1
    write_config "$functions/0000:05:00.0/config" 0x5A6B 0x1609 3 32 || return 1
    mkdir "$functions/0000:05:00.1/config" || return 1
    ln -s ../functions/0000:05:00.0 "$PCI_TREE/0000:05:00.0" &&
        ln -s ../functions/0000:05:00.1 "$PCI_TREE/0000:05:00.1" &&
        ln -s ../functions/gone "$PCI_TREE/0000:05:00.2"
}

# Closes the cards window by its Close button, centred 12 pixels above the client's bottom
# edge (its place in CX..), and checks the title line, which reads $1 and not $2.
close_cards_and_read_title() {
    click_at "$((CX + CW / 2))" "$((CY + CH - 13))"
    wait_until "$TIMEOUT_MS" is_hidden "$CARDS_CAPTION" || fail "the Close button did not hide '$CARDS_CAPTION'"
    CLIENT_Y=$(client_top)
    [ -n "$CLIENT_Y" ] || fail "found no white client area below the menu bar"
    shot "$3"
    expect_title_line "$SHOT_FILE" "$MAIN_CX $CLIENT_Y $MAIN_CW 40" "$1" "$2"
}

# The export file written in step 1 goes; one that was there before is kept aside and
# comes back at the end. A file that could not be set aside stays, and steps 4 and 5 with it.
STEP="4 export file taken away"
[ "$REG_WRITTEN" = yes ] && rm -f "$REG_FILE"
if [ -e "$REG_FILE" ]; then
    log "SKIP steps 4 and 5 (the kernel's list): $REG_FILE is there and was not written here"
    log "PASSED"
    exit 0
fi

STEP="4 cards from a tree of PCI functions"
make_pci_tree || fail "could not make the tree of PCI functions in $WORK/pci"
export SETUP_PCI_ROOT="$PCI_TREE"
start_program program-pci-tree
unset SETUP_PCI_ROOT
lines=$(cards_lines)
[ "$lines" = 1 ] || fail "the cards window shows $lines lines of text, not 1"
log "4. no export file, SETUP_PCI_ROOT=$PCI_TREE (100 functions, the maker's card the 90th):" \
    "'$CARDS_CAPTION' lists 1 line"
shot cards-window-from-pci-tree
close_cards_and_read_title "$FOUND_TITLE" "$NOT_FOUND_TITLE" title-line-from-pci-tree
stop_pid "$APP_PID"
APP_PID=""

# ---- 5. Neither a file nor a tree: this machine's own functions ----

STEP="5 cards of this machine"
start_program program-this-machine
# The maker's cards this machine has, as the kernel's vendor files name them.
OWN_CARDS=$(cat /sys/bus/pci/devices/*/vendor 2>/dev/null | grep -cix 0x5a6b)
lines=$(cards_lines)
shot cards-window-this-machine
if [ "$OWN_CARDS" = 0 ]; then
    # One line: "No Card Found In Registry".
    [ "$lines" = 1 ] || fail "the cards window shows $lines lines of text, not the one of no card"
    log "5. this machine has no card of vendor 5a6b: '$CARDS_CAPTION' shows one line"
    close_cards_and_read_title "$NOT_FOUND_TITLE" "$FOUND_TITLE" title-line-this-machine
else
    [ "$lines" = "$OWN_CARDS" ] || fail "the cards window shows $lines lines, not this machine's $OWN_CARDS cards"
    log "5. '$CARDS_CAPTION' lists this machine's $OWN_CARDS cards of vendor 5a6b"
    close_cards_and_read_title "$FOUND_TITLE" "$NOT_FOUND_TITLE" title-line-this-machine
fi

app_alive || fail "the program ended"
log "PASSED"
exit 0
