#!/bin/sh
# Each catalogue of the program's own texts (translations/setup_LANG.ts) holds every text
# the kit's code gives to translate, each translated: lupdate, run on a copy, finds no new
# text, none gone and none unfinished.
#
#   program-catalogue-test.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
status=0
for catalogue in "$src"/translations/setup_*.ts; do
  copy="$work/$(basename "$catalogue")"
  cp "$catalogue" "$copy"
  out=$(cd "$src" && "$lupdate" -locations none platform description SetupCtrls authoring template \
    -ts "$copy" 2>&1)
  name=$(basename "$catalogue")
  if ! echo "$out" | grep -q '(0 new and'; then
    echo "$name: texts of the code are missing: $(echo "$out" | grep 'Found')"
    status=1
  fi
  if grep -q 'type="\(unfinished\|vanished\|obsolete\)"' "$copy"; then
    echo "$name: unfinished or obsolete texts:"
    grep -B3 'type="\(unfinished\|vanished\|obsolete\)"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  fi
done
[ "$status" = 0 ] && echo "every catalogue of the program is complete"
exit "$status"
