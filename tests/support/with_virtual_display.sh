#!/usr/bin/env bash
# Runs a command on a virtual display of its own and returns the command's status:
#   with_virtual_display.sh "XVFB ARGUMENTS" COMMAND [ARGUMENTS...]
# Tests that start at once under ctest --parallel each get their own display. A display number
# is taken by the X server's own lock, not guessed beforehand: a server whose number another took
# first fails at once, and the next number is tried. The server says on a file descriptor
# (-displayfd) when it accepts connections, so the command never starts before it is up.
# Numbers start at a random one from 99 up, well away from :0, which JUCE falls back to in the
# tests that run without a display (those must never find one of these servers there), and apart
# from the numbers that other tests started at the same moment try. A server that says it is up
# must also answer a client before the command starts: one started at the very moment another
# took its number may be cut off from its clients, and the next number is tried then.
set -euo pipefail

server_arguments="$1"
shift

work="$(mktemp -d /tmp/zirno-display-XXXXXX)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2> /dev/null || true
        wait "$server" 2> /dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Long enough for a server started on a loaded machine; it usually answers within a second.
deadline=$((SECONDS + 60))
number=$((99 + RANDOM % 800))
while :; do
    while [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done

    : > "$work/display"
    # shellcheck disable=SC2086 # one word per server argument
    Xvfb ":$number" -displayfd 3 -nolisten tcp $server_arguments 3> "$work/display" 2> "$work/server.log" &
    server=$!

    until grep -q '^[0-9][0-9]*$' "$work/display" 2> /dev/null || ! kill -0 "$server" 2> /dev/null \
          || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.05
    done

    if grep -q '^[0-9][0-9]*$' "$work/display" 2> /dev/null; then
        if xprop -display ":$number" -root > /dev/null 2>&1; then
            break
        fi
        echo "with_virtual_display: the X server on :$number does not answer; trying another" >&2
        if [ "$SECONDS" -ge "$deadline" ]; then
            exit 1
        fi
        kill "$server" 2> /dev/null || true
        wait "$server" 2> /dev/null || true
        server=""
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
