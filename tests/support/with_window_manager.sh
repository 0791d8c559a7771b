#!/usr/bin/env bash
# Runs a command on the current display with a window manager (openbox) managing it, and returns
# the command's status:
#   with_window_manager.sh COMMAND [ARGUMENTS...]
# The manager reparents, decorates and focuses windows as a desktop's does; the command starts
# once it has taken the display over (it names itself on the root window then). It runs with a
# HOME of its own, so it writes nothing into the user's.
set -euo pipefail

work="$(mktemp -d /tmp/zirno-window-manager-XXXXXX)"
manager=""
cleanup() {
    if [ -n "$manager" ]; then
        kill "$manager" 2> /dev/null || true
        wait "$manager" 2> /dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

HOME="$work" openbox --sm-disable > "$work/manager.log" 2>&1 &
manager=$!

# Long enough on a loaded machine; it usually takes the display over within a second.
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; do
    if ! kill -0 "$manager" 2> /dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        echo "with_window_manager: openbox did not take the display over; it said:" >&2
        cat "$work/manager.log" >&2
        exit 1
    fi
    sleep 0.05
done

status=0
"$@" || status=$?
exit "$status"
