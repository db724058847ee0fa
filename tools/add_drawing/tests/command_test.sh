#!/usr/bin/env bash
# The command as a parent runs it: a page of the default book added to a
# fresh book, its report and exit status; a second run refused with the
# book untouched; wrong names and wrong usage refused.
#   command_test.sh COMMAND PROGRAM_FOLDER
set -eu
command=$1
page=$2/dibujos/casa/1.gif
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/book/logos" "$work/book/dibujos"
export QT_QPA_PLATFORM=offscreen

fail() { echo "FAIL: $*"; exit 1; }

"$command" --book "$work/book" casita "$page" "$page" >"$work/out" 2>"$work/err" ||
    fail "adding a default page: $(cat "$work/err")"
grep -q '^Page 1 of "casita" .*: [0-9]* x [0-9]* pixels, [0-9]* closed regions, [a-z]*\.$' "$work/out" ||
    fail "page 1 line: $(cat "$work/out")"
grep -q '^Page 2 of "casita"' "$work/out" || fail "page 2 line"
grep -q '"casita" is drawing 1 of 1 in the catalogue' "$work/out" || fail "catalogue line"
[ -f "$work/book/dibujos/casita/2.gif" ] && [ -f "$work/book/logos/casita.gif" ] || fail "files"

before=$(cd "$work/book" && find . -type f -exec sha1sum {} + | sort)
# A preview writes its sheet and the page table, and adds nothing.
"$command" --book "$work/book" --preview "$work/sheet.png" tejado "$page" >"$work/out" 2>&1 ||
    fail "preview of a good page: $(cat "$work/out")"
grep -q '^page  *size  *tier  *regions  *smallest  *thinnest  *outline  *slivers$' "$work/out" ||
    fail "preview table header: $(cat "$work/out")"
grep -q '^tejado/1 .* [0-9]*x[0-9]* ' "$work/out" || fail "preview table row: $(cat "$work/out")"
[ -s "$work/sheet.png" ] || fail "no preview sheet"
[ ! -e "$work/book/dibujos/tejado" ] || fail "a preview added the drawing"
status=0
"$command" --book "$work/book" casita "$page" >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a second add of an existing drawing exits $status"
grep -q -- '--append' "$work/err" || fail "refusal names --append"
# A Spanish desktop reads the refusal in Spanish, told once.
LC_ALL=es_ES.UTF-8 LANG=es_ES.UTF-8 "$command" --book "$work/book" casita "$page" >/dev/null \
    2>"$work/err" && fail "a second add in Spanish went in"
grep -q '^No aceptada: el libro ya tiene un dibujo «casita»' "$work/err" ||
    fail "Spanish refusal: $(cat "$work/err")"
[ "$(grep -c 'No se ha añadido nada' "$work/err")" -eq 1 ] || fail "Spanish close: $(cat "$work/err")"
status=0
"$command" --book "$work/book" ../fuera "$page" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "an escaping name exits $status"
after=$(cd "$work/book" && find . -type f -exec sha1sum {} + | sort)
[ "$before" = "$after" ] || fail "a refused run or a preview changed the book"
[ ! -e "$work/fuera" ] || fail "an escaping name wrote outside the book"

status=0
"$command" --book "$work/book" casita >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "wrong usage exits $status"
echo "command test passed"
