#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Binimus
# need, only those that are missing. Works as root or through sudo.
#   scripts/install-deps.sh            building and running
#   scripts/install-deps.sh --tests    and the tests
#   scripts/install-deps.sh --bench    and the benchmarks
#   scripts/install-deps.sh --fuzz     and the fuzz targets (clang)
set -eu

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 libgl-dev
    libgif-dev fonts-dejavu-core libcups2-dev
    libleptonica-dev qt6-pdf-dev qt6-image-formats-plugins zlib1g-dev
    qt6-tools-dev qt6-l10n-tools
)
case "${1:-}" in
--tests)
    packages+=(libgtest-dev libbenchmark-dev xvfb xdotool xclip x11-utils x11-xserver-utils openbox python3
        desktop-file-utils appstream dpkg-dev pulseaudio pulseaudio-utils
        cups printer-driver-cups-pdf poppler-utils strace) ;;
--fuzz) # clang and its libFuzzer and sanitizer runtimes
    packages+=(clang libclang-rt-dev) ;;
--bench)
    # OpenCV is the fill benchmarks' yardstick only.
    packages+=(libbenchmark-dev libopencv-dev) ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
