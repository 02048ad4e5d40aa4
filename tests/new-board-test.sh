#!/bin/sh
# authoring/new-board in a scratch copy of the source tree: it refuses bad names and an
# existing folder, and the board it makes, moved out of the copy, builds on its own
# against the kit of an existing build installed into a scratch prefix, with the copy
# moved away, and runs, telling its own name; nothing the kit installed names the real
# tree or that build. What new-board says and the READMEs build in one folder. Its
# checker passes the made description without a warning and
# refuses a broken one, its checker makes and keeps a German catalogue that the build
# compiles, and the folder gets the user's normal permissions. A write that fails on the
# way leaves no half board.
# The real tree is not written, and that build only gets the manifest that
# `cmake --install` leaves in it.
#
#   new-board-test.sh SOURCE_DIR KIT_BUILD_DIR CMAKE GENERATOR [CMAKE_ARGUMENT...]
#
# KIT_BUILD_DIR is a configured and built tree; its kit is installed as
# `cmake --install KIT_BUILD_DIR --component kit --prefix PREFIX` does.
set -eu

if [ "$#" -lt 4 ]; then
  echo "usage: new-board-test.sh SOURCE_DIR KIT_BUILD_DIR CMAKE GENERATOR [CMAKE_ARGUMENT...]" >&2
  exit 2
fi
source_dir=$1
kit=$2
cmake=$3
generator=$4
shift 4

if [ ! -f "$kit/SetupKitConfig.cmake" ]; then
  echo "FAIL: $kit holds no SetupKitConfig.cmake" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/new-board-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM
tree="$scratch/tree"
mkdir "$tree"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The tree as it is now, uncommitted files included; build folders stay behind.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$tree"
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$tree"
fi
# A board another run left in the copy would be built too.
rm -rf "$tree/boards"
version=$(sed -n 's/^set(SETUP_PACKAGE_VERSION \([^)]*\))$/\1/p' "$tree/CMakeLists.txt")
[ -n "$version" ] || fail "the tree's CMakeLists.txt sets no SETUP_PACKAGE_VERSION"

# Bad names are refused before anything is made.
for bad in "" Demo demo_board 1demo demo- ../demo "demo board" board description authoring; do
  if "$tree/authoring/new-board" "$bad" >"$scratch/out" 2>&1; then
    fail "new-board accepted the name '$bad'"
  fi
  grep -q "new-board" "$scratch/out" || fail "no message for the name '$bad': $(cat "$scratch/out")"
  [ ! -e "$tree/boards" ] || [ -z "$(ls -A "$tree/boards")" ] ||
    fail "the name '$bad' left $(ls -A "$tree/boards") in boards/"
done

# A disk that fills up while the board is made leaves no half board: a file size limit
# fails the copy of the photograph as a full disk does (the signal it raises ignored, as
# a full disk raises none).
status=0
(trap '' XFSZ && ulimit -f 64 && exec "$tree/authoring/new-board" full-board) >"$scratch/out" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || fail "new-board past the file size limit exited with $status: $(cat "$scratch/out")"
grep -q "new-board: boards/full-board was not made" "$scratch/out" ||
  fail "no message for the board that was not made: $(cat "$scratch/out")"
[ ! -e "$tree/boards/full-board" ] || fail "the failed new-board left boards/full-board"
leftover=$(ls -A "$tree" | grep '^\.new-board\.' || true)
[ -z "$leftover" ] || fail "the failed new-board left $leftover"

"$tree/authoring/new-board" demo-board >"$scratch/out" 2>&1 || fail "new-board demo-board: $(cat "$scratch/out")"
board="$tree/boards/demo-board"
# What new-board says, the board's README and the tree's README build in one folder.
folders=$({
  grep -o 'cmake --build [^ ]* --target demo-board' "$scratch/out" "$board/README.md"
  grep -o 'cmake --build [^ ]* --target my-board' "$tree/README.md"
  grep -o 'cmake -S \. -B [^ ]*' "$scratch/out" "$board/README.md" "$tree/README.md"
  grep -o '[^ `]*/boards/demo-board/demo-board-check' "$scratch/out" "$board/README.md"
} | sed -e 's/^[^:]*://' -e 's/^cmake --build \([^ ]*\) .*/\1/' -e 's/^cmake -S \. -B //' \
  -e 's|/boards/.*||' | sort | uniq -c)
[ "$(printf '%s\n' "$folders" | wc -l)" -eq 1 ] ||
  fail "the build folders named disagree (count, folder): $folders"
for file in "$scratch/out" "$board/README.md" "$tree/README.md"; do
  grep -q 'cmake --build ' "$file" || fail "$file names no build command"
done
for file in MainForm.desc TMainForm.h TMainForm.cpp BoardClasses.h BoardClasses.cpp main.cpp \
  CMakeLists.txt assets/board.jpg assets/README; do
  [ -f "$board/$file" ] || fail "boards/demo-board/$file was not made"
done
cmp -s "$board/MainForm.desc" "$tree/authoring/board-skeleton/MainForm.desc" ||
  fail "the description is not the skeleton's"
cmp -s "$board/assets/board.jpg" "$tree/assets/board.jpg" || fail "the photograph is no copy"
# None of the shipped board's fields or handlers come along.
if grep -q "BusPower" "$board/TMainForm.h" "$board/TMainForm.cpp" "$board/MainForm.desc"; then
  fail "the made board carries the shipped board's power jumper handlers"
fi
mode=$(stat -c %a "$board")
[ "$mode" = "$(printf '%o' $((0777 & ~$(umask))))" ] || fail "boards/demo-board has mode $mode"

# An existing folder is left alone.
echo "mine" >"$board/assets/README"
if "$tree/authoring/new-board" demo-board >"$scratch/out" 2>&1; then
  fail "new-board made demo-board a second time"
fi
grep -q "exists already" "$scratch/out" || fail "no message for an existing folder: $(cat "$scratch/out")"
[ "$(cat "$board/assets/README")" = "mine" ] || fail "the existing folder was changed"

# The kit installed into a prefix of its own, as a board maker installs it.
prefix="$scratch/prefix"
"$cmake" --install "$kit" --component kit --prefix "$prefix" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log" >&2
  fail "installing the kit of $kit into $prefix"
}
[ -f "$prefix/include/SetupKit/TBoardHighlight.h" ] || fail "the kit installed no public header"
[ ! -e "$prefix/include/SetupKit/IntMath.h" ] || fail "the kit installed a private header"
# Nothing the kit installed points back into the tree or the build it came from.
if grep -rlsF -e "$source_dir" -e "$kit" "$prefix" --include='*.cmake' >"$scratch/pointers"; then
  fail "the installed kit names its source or build folder: $(cat "$scratch/pointers")"
fi

# The made board alone, moved out of the tree, as a project of its own: only its sources,
# the checker's main and their generated code are compiled; the kit comes ready-built from
# the prefix. The source tree is moved away meanwhile, so nothing of it can be used.
mv "$board" "$scratch/demo-board"
board="$scratch/demo-board"
mv "$tree" "$scratch/tree-away"
project="$scratch/project"
mkdir "$project"
cat >"$project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.21)
project(DemoBoard LANGUAGES CXX)
find_package(SetupKit REQUIRED CONFIG)
add_subdirectory("$board" demo-board)
EOF
build="$scratch/build"
"$cmake" -S "$project" -B "$build" -G "$generator" -DCMAKE_PREFIX_PATH="$prefix" "$@" \
  >"$scratch/configure.log" 2>&1 || {
  cat "$scratch/configure.log" >&2
  fail "configuring demo-board against the kit installed in $prefix"
}
"$cmake" --build "$build" -j2 >"$scratch/build.log" 2>&1 || {
  tail -50 "$scratch/build.log" >&2
  fail "building demo-board and demo-board-check"
}
[ -x "$build/demo-board/demo-board" ] || fail "no program demo-board in the scratch build"
# The program tells its own name.
output=$("$build/demo-board/demo-board" --version) || fail "demo-board --version failed: $output"
[ "$output" = "demo-board $version" ] || fail "demo-board --version said: $output"
checker="$build/demo-board/demo-board-check"

status=0
output=$("$checker" "$board/MainForm.desc") || status=$?
[ "$status" -eq 0 ] || fail "the checker refused the copied description ($status): $output"
# A new board starts without a fault and without a warning.
[ "$output" = "$board/MainForm.desc: ok" ] || fail "the checker said: $output"

# The program starts from its built-in description and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 "$build/demo-board/demo-board" >"$scratch/run.log" 2>&1 ||
  status=$?
[ "$status" -eq 124 ] || fail "demo-board ended by itself with status $status: $(cat "$scratch/run.log")"

# The checker knows the board's own handlers and pictures: a handler the form lacks and
# a picture not among the board's resources are refused with the line they stand on.
check_broken() { # what, sed expression, expected message
  sed "$2" "$board/MainForm.desc" >"$scratch/broken.desc"
  cmp -s "$scratch/broken.desc" "$board/MainForm.desc" && fail "$1: the edit changed nothing"
  line=$(grep -n "$4" "$scratch/broken.desc" | head -1 | cut -d: -f1)
  status=0
  output=$("$checker" "$scratch/broken.desc") || status=$?
  [ "$status" -eq 1 ] || fail "$1: the checker exited with $status: $output"
  # The fault follows the warnings about the lines above it.
  fault=$(printf '%s\n' "$output" | grep -v ':[0-9]*: warning: ') || true
  case $fault in
    "$scratch/broken.desc:$line: "*"$3") ;;
    *) fail "$1: expected '$scratch/broken.desc:$line: ...$3', got: $output" ;;
  esac
}
check_broken "missing handler" "s/OnClick = ExitClick/OnClick = QuitClick/" \
  "the form has no handler 'QuitClick'" "= QuitClick"
check_broken "missing picture" "s|':/assets/board.jpg'|':/assets/photo.jpg'|" \
  "cannot read ':/assets/photo.jpg'" "photo.jpg"

# A language: the checker makes the board's catalogue beside its description, the build
# compiles it into the board's resources, and the next update keeps the translation made.
ts="$board/translations/board_de.ts"
output=$("$checker" --update-translations de 2>/dev/null) || fail "--update-translations de: $output"
case $output in
  "$ts: made: "*" texts, 0 kept, "*" new, 0 obsolete; "*" unfinished") ;;
  *) fail "--update-translations de said: $output" ;;
esac
grep -q '<location filename="../MainForm.desc" line="260"/>' "$ts" ||
  fail "the catalogue does not place '&File' at its line: $(cat "$ts")"
perl -0pi -e 's{(<source>&amp;File</source>.*?)<translation type="unfinished"></translation>}{$1<translation>&amp;Datei</translation>}s' "$ts"
grep -q '<translation>&amp;Datei</translation>' "$ts" || fail "the catalogue could not be translated"
"$cmake" --build "$build" -j2 >"$scratch/build.log" 2>&1 || {
  tail -50 "$scratch/build.log" >&2
  fail "building demo-board with its German catalogue"
}
[ -s "$build/demo-board/demo-board_board_i18n/board_de.qm" ] ||
  fail "the build made no board_de.qm: $(ls "$build/demo-board")"
output=$("$checker" --update-translations de 2>/dev/null) || fail "--update-translations de: $output"
case $output in
  "$ts: updated: "*" texts, "*" kept, 0 new, 0 obsolete; "*" unfinished") ;;
  *) fail "the second --update-translations de said: $output" ;;
esac
grep -q '<translation>&amp;Datei</translation>' "$ts" || fail "the update lost the translation"
output=$("$checker" "$board/MainForm.desc") || fail "the checker with the catalogue: $output"
[ "$output" = "$board/MainForm.desc: ok" ] || fail "the checker with the catalogue said: $output"

echo "new-board made demo-board; it builds and its checker passes and refuses as it should"
