#!/usr/bin/env bash
# A saved page is on the disk before it takes the page's name: every rename
# of a temporary file over the page follows an fsync of that very file, so a
# power cut leaves the old page or the new one, never an empty one.
#   synced_before_rename.sh BINIMUS_SAVE_LOOP
set -eu
command -v strace >/dev/null || { echo "strace is needed (scripts/install-deps.sh --tests)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strace -f -qq -y -o "$work/calls" -e trace=fsync,fdatasync,rename,renameat,renameat2 \
    "$1" "$work/1.bmp" 3 >/dev/null
python3 - "$work/calls" "$work/1.bmp" <<'CHECK'
import re, sys
calls, page = sys.argv[1], sys.argv[2]
synced, renames = set(), 0
for line in open(calls):
    sync = re.search(r'\b(?:fsync|fdatasync)\(\d+<([^>]*)>\) = 0', line)
    if sync:
        synced.add(sync.group(1))
    move = re.search(r'\brename(?:at2?)?\((?:[^,]*, )?"([^"]*)", (?:[^,]*, )?"([^"]*)"', line)
    if move and move.group(2) == page and line.rstrip().endswith('= 0'):
        renames += 1
        if move.group(1) not in synced:
            sys.exit(f"FAILED: {move.group(1)} took the page's name before it was synced")
if renames != 3:
    sys.exit(f"FAILED: {renames} renames over the page seen, 3 saves made")
print("each of the 3 saves synced its file before the rename")
CHECK
