# Helpers for the scripts that start the program in a display server of their own
# (run-e2e.sh, run-installed.sh, run-wayland.sh, run-example-e2e.sh,
# run-authoring-e2e.sh). Sourced, not run. The
# sourcing script sets SCRIPT_NAME, LOGS (the folder for logs and screenshots) and WORK (a
# scratch folder removed at exit), GRAB (the screengrab tool) where it reads pixels, and
# puts the ids of what it starts in XVFB_PID, WM_PID, COMPOSITOR_PID and APP_PID.

XVFB_PID=""
WM_PID=""
COMPOSITOR_PID=""
APP_PID=""
STEP="start-up"
SHOT_NO=0

now_ms() { date +%s%3N; }

log() { echo "$SCRIPT_NAME: $*"; }

# Ends one process started here and reaps it; TERM first, KILL if it lingers.
stop_pid() {
    local pid=$1 _
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 40); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

stop_all() {
    stop_pid "$APP_PID"
    APP_PID=""
    stop_pid "$WM_PID"
    WM_PID=""
    stop_pid "$XVFB_PID"
    XVFB_PID=""
    stop_pid "$COMPOSITOR_PID"
    COMPOSITOR_PID=""
}

cleanup() {
    stop_all
    [ -n "${WORK:-}" ] && rm -rf "$WORK"
}

# Saves the whole screen as NN-name.png in LOGS through GRAB, and its path in SHOT_FILE;
# a failed grab does not fail the run.
shot() {
    SHOT_NO=$((SHOT_NO + 1))
    SHOT_FILE=$(printf '%s/%02d-%s.png' "$LOGS" "$SHOT_NO" "$1")
    "$GRAB" "$SHOT_FILE" 2>/dev/null || log "(could not save screenshot $SHOT_FILE)"
}

# Where an X server runs and GRAB can read it, a failure leaves a screenshot and the list
# of the windows on the screen; where APP_LOG names the program's log, its last lines.
fail() {
    echo "$SCRIPT_NAME: FAILED at step '$STEP': $*" >&2
    if [ -n "$XVFB_PID" ] && [ -n "${GRAB:-}" ]; then
        shot failure
        echo "$SCRIPT_NAME: windows on the screen:" >&2
        list_windows >&2
    fi
    if [ -n "${APP_LOG:-}" ] && [ -s "$APP_LOG" ]; then
        tail -n 20 "$APP_LOG" | sed "s/^/$SCRIPT_NAME: program: /" >&2
    fi
    echo "$SCRIPT_NAME: screenshots and logs in $LOGS" >&2
    exit 1
}

# Exits with 2 naming the Debian packages of the missing commands; each argument is
# command:package.
require_tools() {
    local missing="" tool
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null 2>&1 || missing="$missing ${tool#*:}"
    done
    [ -z "$missing" ] || { echo "$SCRIPT_NAME: missing Debian packages:$missing" >&2; exit 2; }
}

# Runs "$@" every 50 ms until it succeeds or TIMEOUT ms have passed; fails the run at once
# when the program has ended.
wait_until() {
    local timeout=$1 end
    shift
    end=$(($(now_ms) + timeout))
    while :; do
        "$@" && return 0
        if [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID" 2>/dev/null
            fail "the program ended with status $? (see $LOGS)"
        fi
        [ "$(now_ms)" -ge "$end" ] && return 1
        sleep 0.05
    done
}

# Succeeds when "$@" holds at every check for MS ms.
holds_for() {
    local ms=$1 end
    shift
    end=$(($(now_ms) + ms))
    while [ "$(now_ms)" -lt "$end" ]; do
        "$@" || return 1
        sleep 0.1
    done
    "$@"
}

app_alive() { kill -0 "$APP_PID" 2>/dev/null; }

# The Qt platform plugins a running process has loaded ("xcb", "wayland-generic", ...),
# one a line.
loaded_platforms() {
    grep -o 'platforms/libq[^/ ]*\.so' "/proc/$1/maps" 2>/dev/null |
        sed 's|platforms/libq||; s|\.so$||' | sort -u
}

has_platform() { loaded_platforms "$APP_PID" | grep -qx "$1"; }

# Starts Xvfb on a free display and exports DISPLAY. -noreset: by default the server resets
# whenever its last client leaves, and a client that connects during that reset (the window
# manager while a polling xprop leaves) is turned away.
start_xvfb() {
    local screen=$1
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$WORK/display" >"$LOGS/xvfb.log" 2>&1 &
    XVFB_PID=$!
    has_display() { [ -s "$WORK/display" ]; }
    wait_until 10000 has_display || fail "Xvfb did not start (see $LOGS/xvfb.log)"
    DISPLAY=":$(head -n 1 "$WORK/display")"
    export DISPLAY
}

# Starts openbox and waits until it manages the screen. An openbox that ends before that is
# started again, twice at most; what it printed goes into the failure.
start_openbox() {
    local attempt
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wm_up_or_gone() { wm_running || ! kill -0 "$WM_PID" 2>/dev/null; }
    for attempt in 1 2 3; do
        HOME="$WORK" openbox --sm-disable >>"$LOGS/openbox.log" 2>&1 &
        WM_PID=$!
        wait_until 10000 wm_up_or_gone || break
        wm_running && return 0
        wait "$WM_PID" 2>/dev/null
        log "openbox ended with status $? before it managed the screen (attempt $attempt)"
        WM_PID=""
    done
    sed "s/^/$SCRIPT_NAME: openbox: /" "$LOGS/openbox.log" >&2
    fail "openbox did not take the screen (see $LOGS/openbox.log)"
}

# The id of the mapped X window whose name is exactly $1, or nothing.
# Names are compared as strings: xdotool's regular expressions miss some names outside
# ASCII ("Verstärkungsabgleich"), and a caption may hold characters a pattern reads.
window_id() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        if [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ]; then
            echo "$w"
            return 0
        fi
    done
}

is_shown() { [ -n "$(window_id "$1")" ]; }
is_hidden() { [ -z "$(window_id "$1")" ]; }

# Fails the step unless the window named $1 is shown and comes to rest on the screen.
settle() {
    local id
    id=$(window_id "$1")
    [ -n "$id" ] || fail "no window '$1'"
    wait_until 3000 is_settled "$id" || fail "'$1' did not settle on the screen"
}

# Fails the step unless the title line in the band "$2" (x y width height) of the screenshot
# $1 reads $3, and logs it; a band that matches $4 as well cannot tell the two apart. The
# script sets TITLE_MATCH to the example-title-match program.
expect_title_line() {
    local found other
    # shellcheck disable=SC2086
    found=$("$TITLE_MATCH" "$1" $2 "$3") || fail "the title line is not '$3' ($found columns differ)"
    # shellcheck disable=SC2086
    other=$("$TITLE_MATCH" "$1" $2 "$4") &&
        fail "the title line matches '$4' as well; the check cannot tell them apart"
    log "   the title line reads '$3' ($found columns differ from it, $other from '$4')"
}

# Moves the pointer to $1,$2 and clicks the left button there.
click_at() {
    point "$1" "$2"
    xdotool click 1
}

# The mapped windows that have a name, "  ID 'name'" a line.
list_windows() {
    local w
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'"
    done
}

# The colour (rrggbb) of each pixel of a screen rectangle, one a line, rows top to bottom,
# read through the screengrab tool in GRAB.
pixels() { "$GRAB" --pixels "$1" "$2" "$3" "$4" 2>/dev/null | awk '{print $3}'; }

pointer_at() { [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:$1 y:$2" ]; }

# Moves the pointer and waits until the server has it there. (xdotool's own --sync waits
# for a motion that never comes when the pointer is already at the place.)
point() {
    xdotool mousemove "$1" "$2" || fail "xdotool could not move the pointer"
    wait_until 2000 pointer_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}

# Reads a window's place: CX CY CW CH (client area on the screen) and FX FY FW FH (the
# frame that the window manager puts around it).
read_geometry() {
    local info ext l r t b
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    CX=$(echo "$info" | awk '/Absolute upper-left X/ {print $NF}')
    CY=$(echo "$info" | awk '/Absolute upper-left Y/ {print $NF}')
    CW=$(echo "$info" | awk '/^ *Width:/ {print $NF}')
    CH=$(echo "$info" | awk '/^ *Height:/ {print $NF}')
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
    FX=$((CX - ${l:-0}))
    FY=$((CY - ${t:-0}))
    FW=$((CW + ${l:-0} + ${r:-0}))
    FH=$((CH + ${t:-0} + ${b:-0}))
}

# Succeeds once the window manager has framed the window and its place reads the same
# twice, leaving its place in CX.. and FX.. (read_geometry).
is_settled() {
    local before
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
    read_geometry "$1" || return 1
    before="$CX $CY $CW $CH $FX $FY $FW $FH"
    sleep 0.05
    read_geometry "$1" || return 1
    [ "$before" = "$CX $CY $CW $CH $FX $FY $FW $FH" ]
}
