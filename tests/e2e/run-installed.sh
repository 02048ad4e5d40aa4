#!/bin/bash
# The Debian package as a user gets it.
#
#   tests/e2e/run-installed.sh BUILD_DIR
#
# Unpacks the package that `cmake --build BUILD_DIR --target package` made into a scratch
# folder and checks it from there:
#   1. it holds the program, its desktop entry and AppStream metadata (whose names, Exec,
#      Icon and launchable agree), the icon at every size of the hicolor theme, the manual
#      page, copyright and changelog, and no tests, tools or benchmarks; its Depends
#      lists the linked libraries; the desktop entry and the metadata name the program in
#      German too, and the package recommends Qt's catalogues;
#   2. desktop-file-validate and appstreamcli validate --no-net pass on what it installs;
#   3. the unpacked program, started with no display platform chosen in an Xvfb server
#      with openbox, the source tree hidden from it where the system allows (a mount
#      namespace), runs on X11 and opens the window "Setup" (whose WM_CLASS the desktop
#      entry names), then "Help" by itself; the help window's Close button hides it, and
#      the window shows the photograph: blocks of it have the many colours of a
#      photograph.
#
# A screenshot and the logs go to $INSTALLED_LOGS (default BUILD_DIR/installed-check).
# Exit status: 0 passed, 1 a check failed, 2 the run could not start (no package, missing
# tool).
#
# Debian packages needed: dpkg, file, desktop-file-utils, appstream, xvfb, openbox,
# xdotool, x11-utils

set -u
SCRIPT_NAME=installed

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ -d "$1" ] || { echo "$SCRIPT_NAME: no build directory '$1'" >&2; exit 2; }
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$(dirname "$0")/../.." && pwd)
LOGS="${INSTALLED_LOGS:-$BUILD/installed-check}"
GRAB="$BUILD/tests/screengrab"
PROGRAM_NAME=usb-zq12-08-setup
ICON_SIZES="16 24 32 48 64 128 256"

. "$SRC/tests/e2e/session.sh"

require_tools dpkg-deb:dpkg file:file desktop-file-validate:desktop-file-utils \
    appstreamcli:appstream Xvfb:xvfb openbox:openbox xdotool:xdotool xwininfo:x11-utils \
    xprop:x11-utils
shopt -s nullglob
debs=("$BUILD"/${PROGRAM_NAME}_*.deb)
shopt -u nullglob
[ "${#debs[@]}" -eq 1 ] || {
    echo "$SCRIPT_NAME: expected one $BUILD/${PROGRAM_NAME}_*.deb, found ${#debs[@]};" \
        "make it with: cmake --build $BUILD --target package" >&2
    exit 2
}
DEB=${debs[0]}
[ -x "$GRAB" ] || { echo "$SCRIPT_NAME: $GRAB is missing; build the target screengrab" >&2; exit 2; }

mkdir -p "$LOGS" || exit 2
rm -f "$LOGS"/*.png "$LOGS"/*.log
WORK=$(mktemp -d /tmp/setup-installed.XXXXXX) || exit 2
mkdir -m 700 "$WORK/xdg"
trap cleanup EXIT
trap 'exit 130' INT TERM
ROOT="$WORK/root"

# ---- 1. What the package holds ----

STEP="1 unpack"
log "package $(basename "$DEB")"
dpkg-deb -x "$DEB" "$ROOT" || fail "dpkg-deb could not unpack $DEB"
dpkg-deb -c "$DEB" >"$LOGS/contents.log"

STEP="1 files"
PROGRAM="$ROOT/usr/bin/$PROGRAM_NAME"
[ -x "$PROGRAM" ] || fail "no program usr/bin/$PROGRAM_NAME"
desktops=("$ROOT"/usr/share/applications/*.desktop)
[ "${#desktops[@]}" -eq 1 ] && [ -f "${desktops[0]}" ] || fail "expected one desktop entry in usr/share/applications"
DESKTOP=${desktops[0]}
APP_ID=$(basename "$DESKTOP" .desktop)
METAINFO="$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml"
[ -f "$METAINFO" ] || fail "no usr/share/metainfo/$APP_ID.metainfo.xml"
grep -qx "Exec=$PROGRAM_NAME" "$DESKTOP" || fail "the desktop entry does not start $PROGRAM_NAME"
grep -qx "Icon=$APP_ID" "$DESKTOP" || fail "the desktop entry's icon is not $APP_ID"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$METAINFO" ||
    fail "the metadata does not launch $APP_ID.desktop"
for size in $ICON_SIZES; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
    [ -f "$icon" ] || fail "no icon ${size}x$size"
    kind=$(file -b "$icon")
    case $kind in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "icon ${size}x$size is '$kind'" ;;
    esac
done
for f in "usr/share/man/man1/$PROGRAM_NAME.1.gz" "usr/share/doc/$PROGRAM_NAME/copyright" \
    "usr/share/doc/$PROGRAM_NAME/changelog.gz"; do
    [ -f "$ROOT/$f" ] || fail "no $f"
done
extra=$(grep -E 'tst_|make_assets|make_icons|screengrab|bench|fuzz|\.a$|/include/' "$LOGS/contents.log")
[ -z "$extra" ] || fail "the package holds files that are not for users: $extra"
grep -qF "$SRC" "$PROGRAM" && fail "the program names the source tree $SRC"
# Without dpkg-shlibdeps CPack lists only the dependencies written by hand.
depends=$(dpkg-deb -f "$DEB" Depends)
case $depends in
*libqt6widgets6*libstdc++6*) ;;
*) fail "Depends lacks the linked libraries: '$depends'" ;;
esac
# The desktop and the software centre name the program in German on a German desktop, and
# the package recommends Qt's catalogues, which translate the standard buttons.
grep -q '^Name\[de\]=' "$DESKTOP" && grep -q '^Comment\[de\]=' "$DESKTOP" ||
    fail "the desktop entry has no German Name or Comment"
grep -q '<summary xml:lang="de">' "$METAINFO" || fail "the metadata has no German summary"
case $(dpkg-deb -f "$DEB" Recommends) in
*qt6-translations-l10n*) ;;
*) fail "the package does not recommend qt6-translations-l10n" ;;
esac
log "1. the package holds the program, $APP_ID.desktop, its metadata, icons of $ICON_SIZES pixels, manual page, copyright and changelog"

# ---- 2. Validators ----

STEP="2 desktop-file-validate"
desktop-file-validate "$DESKTOP" >"$LOGS/desktop-file-validate.log" 2>&1 ||
    fail "desktop-file-validate: $(cat "$LOGS/desktop-file-validate.log")"
STEP="2 appstreamcli validate"
appstreamcli validate --no-net "$METAINFO" >"$LOGS/appstreamcli.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$LOGS/appstreamcli.log")"
log "2. desktop-file-validate and appstreamcli validate --no-net pass: $(tail -n 1 "$LOGS/appstreamcli.log")"

# ---- 3. The unpacked program runs ----

STEP="3 X server and window manager"
start_xvfb 1280x1024
start_openbox
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
export XDG_RUNTIME_DIR="$WORK/xdg"
log "X server on $DISPLAY"

STEP="3 program start"
cd "$WORK" || exit 2
if unshare --mount true 2>/dev/null; then
    # Only the program's own view of the file system loses the source tree.
    unshare --mount sh -c 'mount -t tmpfs -o size=1m,mode=0700 setup-hidden "$1" && shift && exec "$@"' \
        sh "$SRC" "$PROGRAM" >"$LOGS/setup.log" 2>&1 &
    hidden="the source tree hidden"
else
    "$PROGRAM" >"$LOGS/setup.log" 2>&1 &
    hidden="the source tree not hidden (no mount namespace here)"
fi
APP_PID=$!
wait_until 10000 is_shown Setup || fail "no window 'Setup' appeared"
has_platform xcb || fail "the program runs on '$(loaded_platforms "$APP_PID" | tr '\n' ' ')', not xcb"
log "3. the unpacked program opened 'Setup' on X11, $hidden"
MAIN_ID=$(window_id Setup)
# The desktop finds the entry of a running window by its WM_CLASS.
wm_class=$(xprop -id "$MAIN_ID" WM_CLASS 2>/dev/null | sed -n 's/.*= *"\([^"]*\)".*/\1/p')
grep -qx "StartupWMClass=$wm_class" "$DESKTOP" ||
    fail "the window's WM_CLASS instance '$wm_class' is not the desktop entry's StartupWMClass"
wait_until 10000 is_shown Help || fail "'Help' did not open by itself"
log "   'Help' opened by itself"

STEP="3 photograph"
# Where the photograph lies: 600 x 510, centred in the client area (which starts at the
# first white row below the menu bar) by the window's outer size.
frame_of() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' || return 1
    read_geometry "$1"
}
is_maximised() {
    xprop -id "$MAIN_ID" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
        frame_of "$MAIN_ID"
}
wait_until 10000 is_maximised || fail "'Setup' was not maximised"
client_y=$(pixels "$((CX + 2))" "$CY" 1 120 | awk -v y="$CY" '$1 == "ffffff" {print y + NR - 1; exit}')
[ -n "$client_y" ] || fail "found no white client area below the menu bar"
photo_x=$((CX + (FW - 600) / 2))
photo_y=$((client_y + (FH - 510) / 2))
"$GRAB" "$LOGS/installed-help.png" 2>/dev/null || log "(could not save a screenshot)"

# The help window lies over the photograph; its Close button, a third of the way across
# its client area and 21 pixels above the bottom, hides it.
STEP="3 close the help window"
HELP_ID=$(window_id Help)
wait_until 3000 frame_of "$HELP_ID" || fail "could not read the help window's place"
xdotool mousemove --sync "$((CX + CW / 3))" "$((CY + CH - 21))" click 1
wait_until 5000 is_hidden Help || fail "the help window's Close button did not hide it"

STEP="3 photograph"
# Blocks of 40 x 40 over the photograph, away from the highlight circles: each has the
# many colours of a photograph, where a blank or flat fill has one.
BLOCKS="150 40 300 40 150 150 300 200 420 260 150 460 300 460 420 460"
photo_drawn() {
    local dx dy colours
    set -- $BLOCKS
    while [ $# -ge 2 ]; do
        dx=$1 dy=$2
        shift 2
        colours=$(pixels "$((photo_x + dx))" "$((photo_y + dy))" 40 40 | sort -u | wc -l)
        [ "$colours" -ge 64 ] || { LAST="$dx,$dy: $colours colours"; return 1; }
    done
}
LAST=""
wait_until 5000 photo_drawn || fail "the photograph at $photo_x,$photo_y is not drawn (block $LAST)"
"$GRAB" "$LOGS/installed.png" 2>/dev/null || log "(could not save a screenshot)"
log "   Close hid 'Help'; the photograph at $photo_x,$photo_y shows: 8 blocks of 40 x 40 over it have at least 64 colours each"
app_alive || fail "the program ended"

log "PASSED"
exit 0
