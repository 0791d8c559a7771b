#!/usr/bin/env bash
# Starts the standalone program where no display can be opened, as from an SSH session: with
# DISPLAY unset, and with DISPLAY naming a display that no server answers. Each time it must say
# in one line that it needs a graphical session and end with status 1: no crash, and nothing
# written into its fresh HOME.
set -euo pipefail

program="$1"
home="$(mktemp -d /tmp/zirno-standalone-home-XXXXXX)"
said="$(mktemp -d /tmp/zirno-standalone-output-XXXXXX)"
trap 'rm -rf "$home" "$said"' EXIT

for variable in $(env | grep -o '^XDG_[A-Za-z_]*' || true); do
    unset "$variable"
done

# A display number that no server here holds (no lock, no socket).
free=200
while [ -e "/tmp/.X$free-lock" ] || [ -e "/tmp/.X11-unix/X$free" ]; do
    free=$((free + 1))
done

failures=0
check() {
    local what="$1"
    shift
    local status=0
    env "$@" HOME="$home" "$program" > "$said/out" 2> "$said/err" || status=$?
    local out err
    out="$(cat "$said/out")"
    err="$(cat "$said/err")"

    if [ "$status" -ne 1 ]; then
        echo "$what: exit status $status, expected 1"; failures=$((failures + 1))
    fi
    if [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] \
       || ! grep -q "needs a graphical session: no X display could be opened" <<< "$err"; then
        echo "$what: expected one line on the error output saying why; got:"
        printf 'stdout: %s\nstderr: %s\n' "$out" "$err"
        failures=$((failures + 1))
    fi
    if [ -n "$(ls -A "$home")" ]; then
        echo "$what: it wrote into HOME:"; find "$home" -mindepth 1; failures=$((failures + 1))
    fi
    echo "$what: $err"
}

# With DISPLAY unset the program (as JUCE does) falls back to :0, which must have no server.
if [ -e /tmp/.X0-lock ] || [ -e /tmp/.X11-unix/X0 ]; then
    echo "DISPLAY unset: not tried, a server answers on :0 here"
else
    check "DISPLAY unset" -u DISPLAY
fi
check "DISPLAY=:$free" DISPLAY=":$free"

[ "$failures" -eq 0 ] || exit 1
echo "the standalone program refused to start without a display"
