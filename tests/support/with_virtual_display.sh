#!/usr/bin/env bash
# Runs a command on a virtual display of its own and returns the command's status:
#   with_virtual_display.sh [--window-manager] "XVFB ARGUMENTS" COMMAND [ARGUMENTS...]
# Tests that start at once under ctest --parallel each get their own display. A display number
# is taken by the X server's own lock, not guessed beforehand: a server whose number another took
# first fails at once, and the next number is tried. The server says on a file descriptor
# (-displayfd) when it accepts connections, so the command never starts before it is up.
# Numbers start at a random one from 99 up, well away from :0, which JUCE falls back to in the
# tests that run without a display (those must never find one of these servers there), and apart
# from the numbers that other tests started at the same moment try. A server that says it is up
# must also answer a client before the command starts: one started at the very moment another
# took its number may be cut off from its clients, and the next number is tried then.
#
# The server never resets (-noreset). Without it, a server resets as its last client leaves, and
# drops every client whose connection it has accepted but not yet set up: a client that connects
# just as the one before it (the probe below, say) leaves is refused on a busy machine. A reset
# would also take the window-manager atoms that a client made before the command started.
#
# With --window-manager, openbox manages the display as a desktop's window manager does: it
# reparents, decorates and focuses windows. The command starts once it has taken the display over
# (it names itself on the root window then); it runs with a HOME of its own, so it writes nothing
# into the user's. Should it not take the display over, what explains it is printed, and the
# server and the manager start again on another number, within the same deadline.
set -euo pipefail

window_manager=false
if [ "${1:-}" = --window-manager ]; then
    window_manager=true
    shift
fi
server_arguments="$1"
shift

work="$(mktemp -d /tmp/zirno-display-XXXXXX)"
server=""
manager=""
stop_display() {
    local pid
    for pid in $manager $server; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    manager=""
    server=""
}
trap 'stop_display; rm -rf "$work"' EXIT

# What explains a display the window manager could not take over. (With -displayfd the server
# writes no lock file; a number is held by the server listening on it.)
describe_display() {
    local others
    others="$(ps -eo pid=,args= | awk -v number=":$number" -v ours="$server" \
                  '$2 ~ /(^|\/)Xvfb$/ && $3 == number && $1 != ours { printf " %s", $1 }')"
    echo "  display :$number; its X server (process $server) $(kill -0 "$server" 2> /dev/null && echo "still runs" || echo "has ended")"
    echo "  other X servers started on :$number:${others:- none}"
    echo "  the X server said:"
    sed 's/^/    /' "$work/server.log"
    echo "  openbox said:"
    sed 's/^/    /' "$work/manager.log"
}

# Starts openbox on the display and waits until it has taken it over; fails if it ends first.
start_window_manager() {
    HOME="$work" DISPLAY=":$number" openbox --sm-disable > "$work/manager.log" 2>&1 &
    manager=$!
    until xprop -display ":$number" -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; do
        if ! kill -0 "$manager" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            return 1
        fi
        sleep 0.05
    done
}

# Long enough for a server started on a loaded machine; it usually answers within a second.
deadline=$((SECONDS + 60))
number=$((99 + RANDOM % 800))
while :; do
    while [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done

    : > "$work/display"
    # shellcheck disable=SC2086 # one word per server argument
    Xvfb ":$number" -displayfd 3 -nolisten tcp -noreset $server_arguments 3> "$work/display" 2> "$work/server.log" &
    server=$!

    until grep -q '^[0-9][0-9]*$' "$work/display" 2> /dev/null || ! kill -0 "$server" 2> /dev/null \
          || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.05
    done

    if grep -q '^[0-9][0-9]*$' "$work/display" 2> /dev/null; then
        if xprop -display ":$number" -root > /dev/null 2>&1; then
            if ! $window_manager || start_window_manager; then
                break
            fi
            if [ "$SECONDS" -ge "$deadline" ]; then
                echo "with_virtual_display: openbox did not take the display over within 60 s:" >&2
                describe_display >&2
                exit 1
            fi
            echo "with_virtual_display: openbox could not take the display over; trying another:" >&2
            describe_display >&2
        else
            echo "with_virtual_display: the X server on :$number does not answer; trying another" >&2
            if [ "$SECONDS" -ge "$deadline" ]; then
                exit 1
            fi
        fi
        stop_display
        number=$((number + 1))
        continue
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
        echo "with_virtual_display: no display after 60 s; the server on :$number said:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    # Another server took this number first (or it failed): try the next one.
    wait "$server" 2> /dev/null || true
    server=""
    if ! grep -q "already running\|Server is already active" "$work/server.log"; then
        echo "with_virtual_display: the X server on :$number did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    number=$((number + 1))
done

status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
