#!/usr/bin/env bash
# Installs the build into a temporary prefix, made read-only as a system-wide
# install is, and checks what a desktop needs (launcher, desktop entry,
# AppStream metadata, icons). A user with a fresh home starts the program from
# the launcher: their own copy of the book is made, a coloured page is kept
# in it and nothing installed is written. A later install (a new drawing, a
# new executable) reaches the copy at the next start without touching the
# coloured page, the user's erase switch or a drawing the user removed.
#   install_and_launch.sh BUILD_DIR         (installs with cmake --install)
#   install_and_launch.sh --tree PREFIX     (an install already made, e.g. an
#                                            unpacked Debian package's usr/)
set -eu
source "$(dirname "$0")/lib.sh"
umask 022
for tool in desktop-file-validate appstreamcli pdfinfo; do
    command -v $tool >/dev/null || fail "$tool is needed (scripts/install-deps.sh --tests)"
done

prefix=$work/prefix
if [ "$1" = --tree ]; then
    cp -a "$2" "$prefix"
else
    cmake --install "$1" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
fi
id=org.binimus.Binimus
[ -x "$prefix/bin/binimus" ] || fail "no launcher in bin/"
[ -x "$prefix/lib/binimus/binimus" ] || fail "no executable in lib/binimus/"
[ -f "$prefix/lib/binimus/libbinimus_sound.so" ] || fail "no sound module beside the executable"
[ -d "$prefix/lib/binimus/dibujos" ] || fail "no default book beside the executable"
[ -z "$(find "$prefix/lib/binimus/dibujos" -iname '*.bmp')" ] || fail "coloured pages were installed"
[ ! -e "$prefix/lib/binimus/borra.txt" ] || fail "an erase switch was installed"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the AppStream metadata is not valid"
for size in 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [ "$(pixels pngsize "$icon")" = "$size $size" ] || fail "no ${size}x$size icon"
done
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the entry names another icon"
# The parents' window: beside the launcher, an entry of its own, reached from
# the book's entry, named in the metadata.
[ -x "$prefix/bin/binimus-parents" ] || fail "no binimus-parents in bin/"
[ ! -e "$prefix/lib/binimus/binimus-parents" ] || fail "binimus-parents went into the book"
desktop-file-validate "$prefix/share/applications/$id.Parents.desktop" ||
    fail "the parents' desktop entry is not valid"
for action in "add-drawings" "print-pages"; do
    grep -qx "\[Desktop Action $action\]" "$prefix/share/applications/$id.desktop" ||
        fail "the book's entry has no action $action"
done
grep -qx 'Exec=binimus-parents --show album' "$prefix/share/applications/$id.desktop" ||
    fail "the print action does not open the album"
grep -q '<binary>binimus-parents</binary>' "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata does not list binimus-parents"
# Every account reads what was installed (a book that only its installer
# can read is a blank book to the child's account).
unreadable=$(find "$prefix" \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \))
[ -z "$unreadable" ] || fail "not readable by every account: $unreadable"
# The programs load the system's libraries only: no search path of their
# own, which an empty entry would make the folder they are started from.
while IFS= read -r -d '' file; do
    [ "$(head -c4 "$file")" = $'\x7fELF' ] || continue
    ! readelf -d "$file" | grep -qE '\((RUNPATH|RPATH)\)' || fail "$file has a library search path"
done < <(find "$prefix" -type f -print0)
echo "installed: launcher, executable and book, valid desktop entry and metadata, icons"

# Installed for every user: nobody may write there.
chmod -R a-w "$prefix"
installed_sums() { (cd "$prefix" && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
installed_sums >"$work/installed.sums"

export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
copy=$HOME/.local/share/binimus
start_x 1024 768
binary=$prefix/bin/binimus
first=$(ls "$prefix/lib/binimus/logos" | LC_ALL=C sort -f | head -n1)
first=${first%????}
open_book
[ -x "$copy/binimus" ] || fail "the launcher made no copy of the program in $copy"
cmp -s "$copy/libbinimus_sound.so" "$prefix/lib/binimus/libbinimus_sound.so" ||
    fail "the launcher put no sound module beside the program's copy"
[ -f "$copy/dibujos/$first/1.gif" ] || fail "the copy has no book"

# A fill in the middle of the largest white region, then the door.
read -r page_w page_h < <(pixels gifsize "$copy/dibujos/$first/1.gif")
eval "$(pixels layout $screen_width $screen_height "$page_w" "$page_h")"
find_white() {
    pixels regions "$screen" "$page_x" "$page_y" "$page_w" "$page_h" 1 "$scale" >"$work/regions"
    [ -s "$work/regions" ]
}
wait_for find_white || fail "no white region on the page"
read -r x y _ <"$work/regions"
read -r sx sy < <(pixels device "$scale" $((page_x + x)) $((page_y + y)))
click $sx $sy
wait_for screen_is_not $sx $sy ffffff || fail "the fill did not show"
click $door_x $door_y
wait $app || fail "the program did not end normally"
page=$copy/dibujos/$first/1.bmp
[ "$(pixels bmp "$page" $x $y)" != ffffff ] || fail "no coloured page kept in the user's copy"
unreadable=$(find "$copy" \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \))
[ -z "$unreadable" ] || fail "not readable by every account in the user's copy: $unreadable"
[ -z "$(find "$prefix" -iname '*.bmp' -path '*dibujos*')" ] || fail "a coloured page went into the install"
# The album of the user's copy, which binimus-parents finds unasked.
"$prefix/bin/binimus-parents" --album "$work/album.pdf" >"$work/album.log" 2>&1 ||
    { cat "$work/album.log"; fail "binimus-parents made no album of the user's copy"; }
[ "$(pdfinfo "$work/album.pdf" | awk '/^Pages:/ {print $2}')" = 1 ] ||
    fail "the album does not hold the one coloured page"
installed_sums | cmp -s - "$work/installed.sums" || fail "the installed files were changed"
echo "first start: the user's copy made, the coloured page kept there and printed in the album"

# A parent who opens binimus-parents before the book was ever started finds
# the copy made (and an album with no page refused).
if HOME=$work/home2 "$prefix/bin/binimus-parents" --album "$work/empty.pdf" >/dev/null 2>&1; then
    fail "an album without pages was made"
fi
[ -f "$work/home2/.local/share/binimus/dibujos/$first/1.gif" ] ||
    fail "binimus-parents did not have the user's copy made"
[ ! -e "$work/empty.pdf" ] || fail "an empty album was written"

# The user keeps coloured pages and removes a drawing; an upgrade brings a
# new drawing and a new executable.
echo NO >"$copy/borra.txt"
removed=$(ls "$copy/logos" | LC_ALL=C sort -f | sed -n 2p)
rm "$copy/logos/$removed"
chmod -R u+w "$prefix"
cp "$prefix/lib/binimus/logos/$first.gif" "$prefix/lib/binimus/logos/zzz_new.gif"
cp -r "$prefix/lib/binimus/dibujos/$first" "$prefix/lib/binimus/dibujos/zzz_new"
printf 'an older executable' >"$copy/binimus"
printf 'an older module' >"$copy/libbinimus_sound.so"
chmod -R a-w "$prefix"
before=$(md5sum <"$page")
open_book
[ -f "$copy/logos/zzz_new.gif" ] && [ -f "$copy/dibujos/zzz_new/1.gif" ] ||
    fail "the new drawing did not reach the user's copy"
cmp -s "$copy/binimus" "$prefix/lib/binimus/binimus" || fail "the executable was not refreshed"
cmp -s "$copy/libbinimus_sound.so" "$prefix/lib/binimus/libbinimus_sound.so" ||
    fail "the sound module was not refreshed"
[ ! -e "$copy/logos/$removed" ] || fail "the drawing the user removed came back"
[ "$(cat "$copy/borra.txt")" = NO ] || fail "the user's erase switch was changed"
[ "$(md5sum <"$page")" = "$before" ] || fail "the coloured page was touched"
click $door_x $door_y
wait $app || fail "the program did not end normally after the upgrade"
[ "$(md5sum <"$page")" = "$before" ] || fail "the coloured page was lost after the upgrade"
echo "upgrade: new drawing and executable in the copy, coloured page, switch and removal kept"
chmod -R u+w "$prefix"
