#!/bin/bash
# The launcher around the real game, headless, laid out as an install is:
# each signal that should end the game (TERM, INT, HUP, PIPE, QUIT), sent to
# the launcher, ends the game too, with status 0, and so do HUP to both (a
# closed terminal) and a killed launcher; a --scale out of bounds starts
# nothing; and a data folder that is missing, or there but unreadable, is
# named as such in one line. Then the game alone: HUP ends it cleanly, and a
# program that starts it and exits ends it only when it asked for that.
#
# usage: launcher.sh LAUNCHER FIT_SCALE GAME MEDIA REAP_ALL
set -u
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:exitcode=86 UBSAN_OPTIONS=exitcode=87:print_stacktrace=1
# shellcheck source=../support/signals.sh
. "$(dirname "$0")/../support/signals.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
data=$prefix/share/games/quarvel-memory
mkdir -p "$prefix/games" "$prefix/lib/games/quarvel-memory" "$data"
install -m 755 "$1" "$prefix/games/quarvel-memory"
ln -s "$(realpath "$2")" "$prefix/lib/games/quarvel-memory/fit-scale"
GAME=$(realpath "$3")
ln -s "$GAME" "$prefix/lib/games/quarvel-memory/quarvel-memory"
cp -r "$4" "$data/Media"
chmod -R go+rX "$work"
LAUNCHER=$prefix/games/quarvel-memory
REAP_ALL=$(realpath "$5")

# shellcheck source=../support/checks.sh
. "$(dirname "$0")/../support/checks.sh"

# The game started by process $1 or by its child (the launcher's child that
# runs the game, not one of its short-lived subshells), once it has its
# handler of TERM in; fails when there is none within seconds.
game_under() { # PID
    local kids game
    for _ in $(seq 200); do
        kids=$(cat "/proc/$1/task/$1/children" 2>/dev/null)
        for game in $kids $(for kid in $kids; do cat "/proc/$kid/task/$kid/children" 2>/dev/null; done); do
            if [ "$(readlink "/proc/$game/exe")" = "$GAME" ]; then
                wait_for_handler "$game" && echo "$game"
                return
            fi
        done
        sleep 0.05
    done
    return 1
}

# Sends SIGNAL to the launcher, or with "group" to its process group, once
# the game behind it has its handlers in; both must be gone at once, the
# launcher with status 0. A shell ignores INT and QUIT in what it starts in
# the background, and a shell script can trap no signal ignored when it
# started: env gives them back their default.
ends_game() { # SIGNAL [group]
    local launcher game status
    if [ "${2:-}" = group ]; then
        setsid env --default-signal=INT,QUIT "$LAUNCHER" >"$work/launcher.log" 2>&1 &
    else
        env --default-signal=INT,QUIT "$LAUNCHER" >"$work/launcher.log" 2>&1 &
    fi
    launcher=$!
    if ! game=$(game_under "$launcher"); then
        kill -KILL "$game" "$launcher" 2>/dev/null
        echo "the game never started or never caught signals: $(cat "$work/launcher.log")"
        return
    fi
    if [ "${2:-}" = group ]; then
        # The game takes HUP too, as the next thing after TERM.
        wait_for_handler "$game" 1 || echo "the game never caught SIGHUP"
        kill -"$1" -- -"$launcher"
    else
        kill -"$1" "$launcher"
    fi
    timeout 30 tail --pid="$launcher" -f /dev/null
    if kill -0 "$launcher" 2>/dev/null; then
        kill -KILL "$game" "$launcher" 2>/dev/null
        echo "the launcher still runs 30 s after SIG$1"
        return
    fi
    wait "$launcher"
    status=$?
    if timeout 30 tail --pid="$game" -f /dev/null && [ "$status" = 0 ]; then
        echo ok
    else
        kill -KILL "$game" 2>/dev/null
        echo "the launcher ended with $status, and the game $(kill -0 "$game" 2>/dev/null && echo "ran on" || echo ended): $(cat "$work/launcher.log")"
    fi
}
for signal in TERM INT HUP PIPE QUIT; do
    check "SIG$signal to the launcher" "$(ends_game "$signal")"
done
check "SIGHUP to the launcher's process group" "$(ends_game HUP group)"

# Waits up to 30 s for the reaper $1 to end, which it does once every process
# it started has; kills what runs on.
reaped() { # REAPER_PID
    timeout 30 tail --pid="$1" -f /dev/null && return
    # shellcheck disable=SC2046 # one process id a word
    kill -KILL $(cat "/proc/$1/task/$1/children") 2>/dev/null
    timeout 10 tail --pid="$1" -f /dev/null
    return 1
}
status_of() { # PID
    awk -v pid="$1" '$1 == pid { print $2 }' "$work/reaped"
}

# Sets `game` to the game under the reaper $1 once it catches signals, and
# kills its parent; false, having said why, when it never got that far. The
# reaper's output is in LOG.
orphan_game() { # REAPER LOG
    if ! game=$(game_under "$1"); then
        reaped "$1"
        echo "the game never started or never caught signals: $(cat "$2")"
        return 1
    fi
    kill -KILL "$(awk '/^PPid:/ { print $2 }' "/proc/$game/status")"
}

# KILL leaves the launcher no time to pass anything on: the game must see
# it gone and end as a closed window does, with status 0, which the reaper
# standing in for init reads.
launcher_killed() {
    local reaper game
    "$REAP_ALL" "$work/reaped" "$LAUNCHER" 2>"$work/launcher.log" &
    reaper=$!
    orphan_game "$reaper" "$work/launcher.log" || return
    if ! reaped "$reaper"; then
        echo "the game ran on 30 s after its launcher was killed"
    elif [ "$(status_of "$game")" != 0 ]; then
        echo "the game ended with $(status_of "$game"): $(cat "$work/launcher.log")"
    else
        echo ok
    fi
}
check "SIGKILL to the launcher" "$(launcher_killed)"

# Values of --scale that start nothing: status 2 and one line. A game
# started by mistake runs headless until the timeout ends it.
refuses_scale() { # VALUE PATTERN
    local status
    timeout 10 "$LAUNCHER" --scale "$1" >"$work/usage.log" 2>&1
    status=$?
    if [ "$status" = 2 ] && [ "$(wc -l <"$work/usage.log")" = 1 ] &&
        grep -qE "^quarvel-memory: --scale wants a number from 0\.5 to 8, or auto, not $2 \(see" "$work/usage.log"; then
        echo ok
    else
        echo "status $status, wanted 2 and one line matching /$2/: $(head -c 300 "$work/usage.log")"
    fi
}
# Between 1 and 8 as text, 1e399 as a number.
check "--scale of 400 digits" "$(refuses_scale "1$(printf '%0399d' 0)" "a value of 400 characters")"
check "--scale 1.5 written in 17 characters" "$(refuses_scale "000000000000001.5" "a value of 17 characters")"
check "--scale 9 written in 16 characters" "$(refuses_scale "0000000000000009" "'0000000000000009'")"

# Runs the launcher, as another user when root (who reads everything),
# wanting status 1 and one line on stderr matching PATTERN.
says() { # PATTERN
    local status
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups -- "$LAUNCHER" 2>"$work/says.log"
    else
        "$LAUNCHER" 2>"$work/says.log"
    fi
    status=$?
    if [ "$status" = 1 ] && [ "$(wc -l <"$work/says.log")" = 1 ] && grep -qE "^quarvel-memory: $1" "$work/says.log"; then
        echo ok
    else
        echo "status $status, wanted 1 and one line matching /$1/: $(cat "$work/says.log")"
    fi
}
chmod 700 "$data"
check "an unreadable data folder" "$(says "the game's folder .*/share/games/quarvel-memory is unreadable for this user$")"
chmod 755 "$data"
mv "$data" "$data.away"
check "a missing data folder" "$(says "the game's folder .*/share/games/quarvel-memory is missing; reinstall the game$")"
mv "$data.away" "$data"

# The game started straight from a terminal that then closes: HUP ends it
# with status 0. Started under nohup, which ignores HUP, it runs on until
# TERM ends it.
hang_up_game() { # [nohup]
    local game status handler=1
    (cd "$data" && exec env ${1:+--ignore-signal=HUP} "$GAME") 2>"$work/game.log" &
    game=$!
    [ -n "${1:-}" ] && handler=15
    if ! wait_for_handler "$game" "$handler"; then
        kill -KILL "$game" 2>/dev/null
        echo "the game never caught signal $handler: $(cat "$work/game.log")"
        return
    fi
    kill -HUP "$game"
    if [ -n "${1:-}" ]; then
        sleep 1
        kill -TERM "$game" 2>/dev/null || { wait "$game"; echo "HUP ended it, status $?"; return; }
    fi
    timeout 30 tail --pid="$game" -f /dev/null || kill -KILL "$game"
    wait "$game"
    status=$?
    [ "$status" = 0 ] && echo ok || echo "status $status, wanted 0: $(cat "$work/game.log")"
}
check "SIGHUP to the game alone" "$(hang_up_game)"
check "SIGHUP to the game under nohup" "$(hang_up_game nohup)"

# A launcher gone before the game could arrange to follow it: sh, which
# names itself the launcher and exits as soon as the game is forked. The
# game must end as at the launcher's death, and every status be 0.
launcher_gone_first() {
    local reaper
    # shellcheck disable=SC2016 # for sh to expand
    (cd "$data" && exec "$REAP_ALL" "$work/reaped" sh -c 'QUARVEL_LAUNCHER_PID=$$ "$0" & exit 0' "$GAME") 2>"$work/orphan.log" &
    reaper=$!
    if ! reaped "$reaper"; then
        echo "the game ran on 30 s: $(cat "$work/orphan.log")"
    elif awk '$2 != 0 { exit 1 }' "$work/reaped"; then
        echo ok
    else
        echo "statuses $(tr '\n' ' ' <"$work/reaped"), wanted all 0: $(cat "$work/orphan.log")"
    fi
}
check "the launcher gone before the game followed it" "$(launcher_gone_first)"

# A program that starts the game without asking it to follow (a desktop's
# spawner), or asking in words that name no process, and is killed once the
# game runs: the game runs on until it is closed.
starter_killed() { # ASSIGNMENT (before the game's name, for sh)
    local reaper game
    (cd "$data" && exec "$REAP_ALL" "$work/reaped" sh -c "$1 \"\$0\" & wait" "$GAME") 2>"$work/orphan.log" &
    reaper=$!
    orphan_game "$reaper" "$work/orphan.log" || return
    sleep 1
    if [ -n "$(status_of "$game")" ] || ! kill -TERM "$game" 2>/dev/null; then
        reaped "$reaper"
        echo "the game ended with its starter, status $(status_of "$game")"
    elif ! reaped "$reaper" || [ "$(status_of "$game")" != 0 ]; then
        echo "SIGTERM: status $(status_of "$game"), wanted 0: $(cat "$work/orphan.log")"
    else
        echo ok
    fi
}
check "the game's starter killed, not its launcher" "$(starter_killed '')"
check "the game's launcher named in words, then killed" "$(starter_killed 'QUARVEL_LAUNCHER_PID=1x')"

echo "startup launcher: $passed passed, $failed failed"
[ "$failed" = 0 ]
