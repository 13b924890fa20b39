#!/bin/sh
# Installs the Debian packages a task needs, and only those that are missing,
# so a second run is quick and offline. Every name must exist on Debian 12, 13
# and testing alike: where Debian has an unversioned name (libclang-rt-dev, not
# libclang-rt-14-dev) that one, so each release brings its own version.
#
#   tools/setup.sh [run|package|test]
#     run      building and playing the game (the default; `make run`)
#     package  run, and what `make package` needs to make the .deb
#     test     everything `make test` uses: test frameworks, a virtual X
#              server and its tools, valgrind, lintian, AppStream, ...
set -e

RUN_PACKAGES="libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libx11-dev fonts-liberation \
librsvg2-bin zlib1g-dev cmake make g++ pkgconf"
PACKAGE_PACKAGES="dpkg-dev file"
TEST_PACKAGES="libgtest-dev libbenchmark-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick valgrind \
desktop-file-utils lintian appstream openbox wmctrl \
clang libclang-rt-dev" # make test's second compiler, with its sanitizer runtime

case ${1:-run} in
run) PACKAGES=$RUN_PACKAGES ;;
package) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES" ;;
test) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
*)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: this machine has no apt; please install these packages (or your system's equivalents):" >&2
    echo "  $PACKAGES" >&2
    exit 1
fi

# What is installed, by package name and by every name a package provides:
# on Debian testing libsdl1.2-compat-dev is no package of its own but a name
# that libsdl1.2-dev provides, and asking dpkg for it alone would send every
# run to apt.
installed=$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ { print $2; n = split($3, names, ", "); for (i = 1; i <= n; i++) { sub(/ .*/, "", names[i]); print names[i] } }')
missing=""
for p in $PACKAGES; do
    printf '%s\n' "$installed" | grep -qxF "$p" || missing="$missing $p"
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" != 0 ]; then
    SUDO="sudo"
fi
echo "setup: installing$missing"
$SUDO apt-get update -qq
# A name this release lacks would stop apt-get halfway through its own output;
# say which one, in one line, before anything is installed.
unknown=""
for p in $missing; do
    apt-cache show --no-all-versions "$p" >/dev/null 2>&1 || unknown="$unknown $p"
done
if [ -n "$unknown" ]; then
    release=$(. /etc/os-release 2>/dev/null && echo "$PRETTY_NAME")
    echo "setup: ${release:-this release} has no package named$unknown; nothing was installed" >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
