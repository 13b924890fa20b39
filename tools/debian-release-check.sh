#!/bin/bash
# make test on another Debian release, as someone new to the project meets it:
# a minimal root of that release from Debian's archive (by default through the
# mirror or proxy this machine's own apt sources name), and inside it, as
# root, `apt-get install make git`, a fresh clone of this commit and
# `make test`. Then the game as a player gets it: `make package` there, the
# .deb installed with apt, and the installed game started by a user of that
# root on a virtual display, where its menu must show and take a click
# (tools/play-installed.sh).
#
#   tools/debian-release-check.sh [OPTIONS] RELEASE [ROOT]
#     RELEASE  bookworm (Debian 12), trixie (Debian 13) or forky (testing)
#     ROOT     a folder for the release's root: made with debootstrap when
#              empty or missing, made anew when a debootstrap there did not
#              finish, reused when it holds that release already, and kept.
#              By default a new folder under /var/tmp, kept afterwards only
#              when the check passed (give it as ROOT to reuse it).
#   OPTIONS
#     --mirror URL           Debian's archive (default: the one apt reaches it
#                            through on this machine, as its sources and the
#                            Release files it fetched say, one-line or deb822)
#     --security-mirror URL  its security updates (default: the same, for
#                            Debian's security archive)
#     --snapshot             the mirrors hold a snapshot of the archive, as
#                            Debian's snapshot service serves it at a given
#                            time: apt accepts Release files past their
#                            Valid-Until date (testing's and security's carry
#                            one; debootstrap does not read it)
#
# Needs root (it asks for sudo), debootstrap and Debian's archive keyring.
# Only committed work is checked: the clone is of HEAD. make test runs in a
# network namespace of its own, after its set-up has installed what it needs:
# otherwise the root would share this machine's X server numbers (X listens on
# abstract sockets, which a chroot does not separate) and its tests could
# talk to another X server. The mounts are made in a mount namespace of this
# script's own, so nobody else sees them, and unmounted on the way out, on
# failure and Ctrl-C too.
set -u

KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
CLONE=/root/quarvel-memory # in the root
PLAYER=player              # the root's user who plays the installed game
SHOTS=/home/$PLAYER/play-installed
PLAYER_SCRIPTS=/home/$PLAYER/scripts

usage() {
    echo "usage: $0 [--mirror URL] [--security-mirror URL] [--snapshot] bookworm|trixie|forky [ROOT]" >&2
    exit 2
}
# Options come as arguments, not environment variables: sudo below keeps
# the arguments and drops the environment.
ARGUMENTS=("$@")
MIRROR=""
SECURITY_MIRROR=""
SNAPSHOT=""
while [ $# -gt 0 ]; do
    case $1 in
    --mirror) [ $# -ge 2 ] || usage; MIRROR=$2; shift 2 ;;
    --security-mirror) [ $# -ge 2 ] || usage; SECURITY_MIRROR=$2; shift 2 ;;
    --snapshot) SNAPSHOT=1; shift ;;
    -*) usage ;;
    *) break ;;
    esac
done
[ $# -ge 1 ] && [ $# -le 2 ] || usage
RELEASE=$1
case $RELEASE in
bookworm | trixie | forky) ;;
*) usage ;;
esac
# Where this machine's apt fetches Debian's archive whose Release file has
# LABEL (Debian, Debian-Security): apt reads both forms of sources, and its
# Release files tell Debian's archive from any other with the same suites.
apt_site() { # LABEL
    apt-get indextargets --format '$(ORIGIN)|$(LABEL)|$(REPO_URI)' 2>/dev/null |
        awk -F'|' -v label="$1" '$1 == "Debian" && $2 == label { sub("/+$", "", $3); print $3; exit }'
}
[ -n "$MIRROR" ] || MIRROR=$(apt_site Debian)
[ -n "$SECURITY_MIRROR" ] || SECURITY_MIRROR=$(apt_site Debian-Security)
if [ -z "$MIRROR" ] || [ -z "$SECURITY_MIRROR" ]; then
    echo "release check: this machine's apt knows no Debian $([ -z "$MIRROR" ] && echo archive || echo security archive) (after apt-get update it would, if its sources name one); give --mirror URL and --security-mirror URL" >&2
    exit 2
fi
# Both go into sources.list and debootstrap's arguments: a plain URL, so no
# space or line break can add a source or an option.
for url in "$MIRROR" "$SECURITY_MIRROR"; do
    [[ $url =~ ^https?://[A-Za-z0-9._~:/%+@-]+$ ]] || { echo "release check: not a plain http(s) URL: '$url'" >&2; exit 2; }
done
if [ "$(id -u)" != 0 ]; then
    exec sudo -- "$0" "${ARGUMENTS[@]}"
fi
if [ -z "${QUARVEL_RELEASE_CHECK_NS:-}" ]; then
    export QUARVEL_RELEASE_CHECK_NS=1
    exec unshare --mount --propagation private -- "$0" "${ARGUMENTS[@]}"
fi
for tool in debootstrap chroot unshare git mount umount; do
    command -v "$tool" >/dev/null || { echo "release check: $tool is not installed" >&2; exit 1; }
done

SRC=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || exit 1
COMMIT=$(git -C "$SRC" rev-parse HEAD) || exit 1
[ -z "$(git -C "$SRC" status --porcelain --untracked-files=no)" ] ||
    echo "release check: uncommitted changes in $SRC are not part of the check; it clones $(git -C "$SRC" rev-parse --short HEAD)"

# A root of our own making is removed when the check fails: a later run
# could not find it, and they would pile up.
MADE_ROOT=""
[ $# -ge 2 ] || MADE_ROOT=1
ROOT=${2:-$(mktemp -d "/var/tmp/quarvel-$RELEASE.XXXXXX")} || exit 1
ROOT=$(realpath -m "$ROOT") || exit 1
# A root inside the checkout would be swept into builds, searches and git.
case $ROOT/ in
"$SRC"/*) echo "release check: $ROOT is inside the checkout $SRC; give a folder outside it" >&2; exit 2 ;;
esac
mkdir -p "$ROOT" || exit 1

STARTED=$SECONDS
log() { echo "[release check $(date +%T)] $*"; }
took() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }
TIMES=""
# Runs a step and records how long it took for the summary. Each step runs in
# a process group of its own, waited for in the background: an interruption
# then reaches this script at once, which ends the step's whole group. No
# step reads the terminal.
set -m
STEP_PID=""
step() { # NAME COMMAND...
    local name=$1 start=$SECONDS status
    shift
    log "$name"
    "$@" </dev/null &
    STEP_PID=$!
    wait "$STEP_PID"
    status=$?
    STEP_PID=""
    TIMES="$TIMES$(printf '  %-42s %s%s' "$name" "$(took $((SECONDS - start)))" "$([ $status = 0 ] || echo ", FAILED ($status)")")"$'\n'
    return $status
}

# ---- mounts, and their removal whatever happens ------------------------------
MOUNTS=()
mount_in_root() { # TARGET MOUNT-ARGS...
    local target=$ROOT$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || { echo "release check: cannot mount $target" >&2; exit 1; }
    MOUNTS+=("$target")
}
# Processes still running in the root (a test cut short by Ctrl-C leaves an
# X server or a game) would keep its mounts busy: end them first. They are
# ours: nothing else runs in this root.
end_processes_in_root() {
    local signal pid pids
    for signal in TERM KILL; do
        pids=""
        for pid in /proc/[0-9]*; do
            [ "$(readlink "$pid/root" 2>/dev/null)" = "$ROOT" ] && pids="$pids ${pid#/proc/}"
        done
        [ -z "$pids" ] && return 0
        # shellcheck disable=SC2086 # one argument per process
        kill -"$signal" $pids 2>/dev/null
        sleep 2
    done
}
cleanup() {
    local status=$? i
    trap - EXIT INT TERM
    if [ -n "$STEP_PID" ]; then
        kill -TERM -- -"$STEP_PID" 2>/dev/null
        wait "$STEP_PID" 2>/dev/null
    fi
    end_processes_in_root
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
        umount "${MOUNTS[$i]}" 2>/dev/null || umount -l "${MOUNTS[$i]}" ||
            echo "release check: could not unmount ${MOUNTS[$i]}" >&2
    done
    MOUNTS=()
    if [ -n "$MADE_ROOT" ] && [ "$status" != 0 ]; then
        echo "release check: removing $ROOT, which it made (give a folder as ROOT to keep one)"
        rm -rf --one-file-system "$ROOT"
    fi
}
trap cleanup EXIT
trap 'echo "release check: interrupted"; exit 130' INT TERM

# ---- the root ----------------------------------------------------------------
# What an unfinished debootstrap left, removed; the folder itself stays. Not
# past a mount point (--one-file-system): a /dev bound in stays untouched.
empty_root() {
    find "$ROOT" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
}
make_root() {
    # debootstrap keeps its own folder in the root until it has finished: a
    # run cut short leaves it, and a root that cannot be trusted.
    if [ -d "$ROOT/debootstrap" ]; then
        echo "release check: $ROOT holds an unfinished debootstrap; starting it afresh"
        empty_root || return 1
    fi
    if [ -e "$ROOT/etc/debian_version" ]; then
        local codename
        codename=$(. "$ROOT/etc/os-release" && echo "${VERSION_CODENAME:-}")
        [ "$codename" = "$RELEASE" ] || { echo "release check: $ROOT holds '$codename', not $RELEASE" >&2; return 1; }
        echo "reusing the $RELEASE root in $ROOT"
        return 0
    fi
    [ -z "$(ls -A "$ROOT")" ] || { echo "release check: $ROOT is neither empty nor a Debian root" >&2; return 1; }
    # An older debootstrap knows testing's newest name not yet; unstable's
    # script makes testing's roots too.
    local script=/usr/share/debootstrap/scripts/$RELEASE
    [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
    local output
    output=$(debootstrap --variant=minbase --keyring="$KEYRING" "$RELEASE" "$ROOT" "$MIRROR" "$script" 2>&1) && return 0
    tail -20 <<<"$output"
    [ -f "$ROOT/debootstrap/debootstrap.log" ] && tail -20 "$ROOT/debootstrap/debootstrap.log"
    empty_root
    return 1
}
# Only now that ROOT is known to be ours, never before: a refused folder keeps
# its mode (the system's 1777 /tmp its sticky bit). A system's top folder is
# open to all its users (mktemp makes it private): the root's player reaches
# /usr through it.
open_root() { make_root && chmod 755 "$ROOT"; }
step "debootstrap --variant=minbase" open_root || exit 1
# What an installed system reads from: the release with its updates.
# A snapshot's Release files outlive their Valid-Until date; only then is
# apt told to accept that.
options=""
[ -n "$SNAPSHOT" ] && options="[check-valid-until=no] "
cat >"$ROOT/etc/apt/sources.list" <<EOF
deb $options$MIRROR $RELEASE main
deb $options$MIRROR $RELEASE-updates main
deb $options$SECURITY_MIRROR $RELEASE-security main
EOF
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"

mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs -o ro sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777 tmpfs

ENVIRONMENT=(env -i HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
# As root in the root; offline: in a network namespace of its own.
in_root() { chroot "$ROOT" "${ENVIRONMENT[@]}" "$@"; }
in_root_offline() { unshare --net chroot "$ROOT" "${ENVIRONMENT[@]}" "$@"; }

# ---- as someone new to the project would ------------------------------------
release_name=$(. "$ROOT/etc/os-release" && echo "$PRETTY_NAME")
log "$release_name in $ROOT, commit $(git -C "$SRC" rev-parse --short HEAD), from $MIRROR${SNAPSHOT:+ (a snapshot)}"
step "apt-get install make git" \
    in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq make git >/dev/null' || exit 1

clone() {
    git -C "$SRC" bundle create "$ROOT/var/tmp/quarvel-memory.bundle" HEAD 2>/dev/null &&
        in_root sh -c "rm -rf $CLONE &&
                       git -c init.defaultBranch=main -c advice.detachedHead=false clone -q /var/tmp/quarvel-memory.bundle $CLONE &&
                       git -C $CLONE checkout -q --detach $COMMIT"
    local status=$?
    rm -f "$ROOT/var/tmp/quarvel-memory.bundle"
    return $status
}
step "a fresh clone of $(git -C "$SRC" rev-parse --short HEAD)" clone || exit 1

# apt's progress goes to a log; its last lines are shown when it fails.
setup() {
    in_root sh -c "cd $CLONE && tools/setup.sh test" >"$ROOT/var/tmp/setup.log" 2>&1 ||
        { tail -20 "$ROOT/var/tmp/setup.log"; return 1; }
    grep '^setup: ' "$ROOT/var/tmp/setup.log"
    return 0
}
step "make test's set-up (tools/setup.sh test)" setup || exit 1
rm -f "$ROOT/var/tmp/make-test.log"
step "make test" in_root_offline bash -c "cd $CLONE && set -o pipefail && make test 2>&1 | tee /var/tmp/make-test.log"
test_status=$?

# ---- the game as a player gets it --------------------------------------------
play_installed() {
    in_root sh -c "cd $CLONE && make package >/var/tmp/make-package.log 2>&1" ||
        { tail -20 "$ROOT/var/tmp/make-package.log"; return 1; }
    # A reused root may hold an earlier build of the same version, which apt
    # would keep: take it away first, so this is a first install.
    in_root sh -c "export DEBIAN_FRONTEND=noninteractive
                   ! dpkg -s quarvel-memory >/dev/null 2>&1 || apt-get purge -y -qq quarvel-memory >/dev/null &&
                   apt-get install -y -qq $CLONE/build-pkg/quarvel-memory_*.deb >/dev/null" || return 1
    in_root sh -c "id $PLAYER >/dev/null 2>&1 || useradd -m $PLAYER" || return 1
    local ids
    ids=$(in_root sh -c "echo \$(id -u $PLAYER):\$(id -g $PLAYER)") || return 1
    # The player cannot read root's clone: it gets a copy of the scripts it runs.
    in_root sh -c "rm -rf $PLAYER_SCRIPTS && mkdir -p $PLAYER_SCRIPTS &&
                   git -C $CLONE archive HEAD tools/play-installed.sh tests/support/displays.sh \
                       tests/support/window_input.sh tests/support/menu_fingerprint.sh |
                   tar -x -C $PLAYER_SCRIPTS && chown -R $ids $PLAYER_SCRIPTS" || return 1
    unshare --net chroot --userspec="$ids" "$ROOT" env -i HOME=/home/$PLAYER LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
        bash "$PLAYER_SCRIPTS/tools/play-installed.sh" "$SHOTS"
}
step "installed package, played" play_installed
play_status=$?

# ---- summary -----------------------------------------------------------------
echo
echo "==== $release_name, commit $(git -C "$SRC" rev-parse --short HEAD), root $ROOT"
# CTest's summary, or where make test stopped before it.
grep -q 'tests passed' "$ROOT/var/tmp/make-test.log" && sed -n '/tests passed/,$p' "$ROOT/var/tmp/make-test.log" ||
    tail -20 "$ROOT/var/tmp/make-test.log"
printf '%s' "$TIMES"
echo "  whole check: $(took $((SECONDS - STARTED)))"
echo "  make test: $([ "$test_status" = 0 ] && echo passed || echo "FAILED ($test_status)")"
echo "  the installed game: $([ "$play_status" = 0 ] && echo "menu shown, clicks work (screenshots in $ROOT$SHOTS)" || echo "FAILED")"
[ "$test_status" = 0 ] && [ "$play_status" = 0 ]
