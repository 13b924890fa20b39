#!/bin/sh
# Installs the Debian packages the game and its tests need, and only those
# that are missing, so a second run is quick and offline.
set -e

PACKAGES="libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev fonts-liberation \
librsvg2-bin cmake make g++ libgtest-dev libbenchmark-dev xvfb xdotool x11-utils \
imagemagick valgrind desktop-file-utils dpkg-dev file libx11-dev"
# make test's second compiler, with its sanitizer runtime.
PACKAGES="$PACKAGES clang libclang-rt-14-dev"

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: this machine has no apt; please install these packages (or your system's equivalents):" >&2
    echo "  $PACKAGES" >&2
    exit 1
fi

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" != 0 ]; then
    SUDO="sudo"
fi
echo "setup: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
