#!/usr/bin/env bash
# Makes the Debian package from the build with CPack, checks its control
# fields, unpacks it and runs the install checks on what it holds.
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'chmod -R u+w "$out"; rm -rf "$out"' EXIT
command -v dpkg-deb >/dev/null || { echo "dpkg-deb is needed"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/binimus_*.deb)
echo "made $(basename "$deb")"
dpkg-deb -f "$deb" Package | grep -qx binimus || { echo "the package is not named binimus"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libqt6multimedia6 || { echo "the package does not depend on Qt Multimedia"; exit 1; }
dpkg-deb -c "$deb" >"$out/contents"
grep -q ' ./usr/bin/binimus$' "$out/contents" || { echo "no launcher in /usr/bin"; exit 1; }
# Files and folders of the package are readable by every account.
unreadable=$(awk '$1 !~ /^l/ && substr($1, 8, 1) != "r"' "$out/contents")
[ -z "$unreadable" ] || { echo "not readable by every account:"; echo "$unreadable"; exit 1; }
dpkg-deb -x "$deb" "$out/root"
"$here/install_and_launch.sh" --tree "$out/root/usr"
