#!/usr/bin/env bash
# The launcher's copy of the sound module and the executable beside the
# user's book: a copy cut short by a full disk leaves the old copy in place,
# no half file at any name and the book still starts; a whole copy replaces
# the old one. The failing copy is a stand-in `cp` on the PATH.
#   launcher_module_copy.sh LAUNCHER
set -eu
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

# An installed program: a launcher in bin, the book in lib/binimus with an
# "executable" that says it started.
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/lib/binimus/logos" "$work/data/binimus" "$work/shims"
cp "$launcher" "$prefix/bin/binimus"
chmod 755 "$prefix/bin/binimus"
printf '#!/bin/sh\ntouch "%s/started"\n' "$work" >"$prefix/lib/binimus/binimus"
chmod 755 "$prefix/lib/binimus/binimus"
head -c 40000 /dev/urandom >"$prefix/lib/binimus/libbinimus_sound.so"
# The user's copy from an older install.
echo "old module" >"$work/data/binimus/libbinimus_sound.so"
printf '#!/bin/sh\ntouch "%s/started-old"\n' "$work" >"$work/data/binimus/binimus"
chmod 755 "$work/data/binimus/binimus"

# A cp that writes 1 KB of the module and fails, as on a full disk.
cat >"$work/shims/cp" <<'SHIM'
#!/bin/sh
case "$1" in
*libbinimus_sound.so) head -c 1024 "$1" >"$2"; echo "cp: No space left on device" >&2; exit 1 ;;
esac
exec /bin/cp "$@"
SHIM
chmod 755 "$work/shims/cp"

run() { env XDG_DATA_HOME="$work/data" PATH="$1:$PATH" "$prefix/bin/binimus" 2>"$work/err"; }

run "$work/shims" || fail "the launcher stopped on a failed copy: $(cat "$work/err")"
[ -e "$work/started" ] || fail "the book did not start"
[ "$(cat "$work/data/binimus/libbinimus_sound.so")" = "old module" ] ||
    fail "the old module was replaced by a part of the new one"
leftovers=$(find "$work/data/binimus" -maxdepth 1 -name '.libbinimus_sound.so*')
[ -z "$leftovers" ] || fail "a half copy was left: $leftovers"
grep -q "libbinimus_sound.so could not be brought up to date" "$work/err" ||
    fail "the failed copy was not told: $(cat "$work/err")"
echo "a failed copy keeps the old module and the book starts"

rm -f "$work/started"
run /usr/bin || fail "the launcher failed: $(cat "$work/err")"
cmp -s "$prefix/lib/binimus/libbinimus_sound.so" "$work/data/binimus/libbinimus_sound.so" ||
    fail "the module was not brought up to date"
[ "$(stat -c %a "$work/data/binimus/libbinimus_sound.so")" = 755 ] || fail "the module's mode"
[ -e "$work/started" ] || fail "the book did not start"
echo "a whole copy replaces the module"
