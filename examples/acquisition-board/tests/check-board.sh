#!/bin/sh
# The board passes its own checker with no warning, in English and in German, and its
# German catalogue is complete and in step with the description: an update keeps every
# text, adds none, finds none obsolete or unfinished and leaves the file as it was.
#
#   check-board.sh CHECKER BOARD_DIR
set -eu
checker=$1
board=$2

out=$("$checker" --strict "$board/MainForm.desc" 2>&1 | grep -v '^QStandardPaths:')
echo "$out"
[ "$out" = "$board/MainForm.desc: ok" ] || { echo "check-board: the checker did not say ok" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/translations"
cp "$board/MainForm.desc" "$work/"
cp "$board/translations/board_de.ts" "$work/translations/"
out=$("$checker" --update-translations de "$work/MainForm.desc" 2>&1 | grep -v '^QStandardPaths:')
echo "$out"
case $out in
  *": updated: "*" texts, "*" kept, 0 new, 0 obsolete; 0 unfinished") ;;
  *) echo "check-board: the German catalogue is not complete" >&2; exit 1 ;;
esac
cmp "$board/translations/board_de.ts" "$work/translations/board_de.ts" ||
  { echo "check-board: an update changed the German catalogue" >&2; exit 1; }
