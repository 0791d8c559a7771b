#!/usr/bin/env bash
# Starts the standalone program on a virtual display with a fresh HOME, checks that it shows its
# window and stays up, then closes the window as its close button does and checks that the
# program ends cleanly, having saved its settings and the plug-in's state.
set -euo pipefail

program="$1"
close_window="$2"
home="$(mktemp -d /tmp/zirno-standalone-home-XXXXXX)"
trap 'rm -rf "$home"' EXIT

for variable in $(env | grep -o '^XDG_[A-Za-z_]*' || true); do
    unset "$variable"
done

export HOME="$home" PROGRAM="$program" CLOSE_WINDOW="$close_window"

# -noreset keeps the window-manager atoms made by "--prepare" alive once that client leaves.

xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" bash -c '
    set -u
    "$CLOSE_WINDOW" --prepare
    "$PROGRAM" > "$HOME/out.log" 2>&1 &
    pid=$!

    window=""
    for _ in $(seq 1 50); do
        window=$(xwininfo -root -tree | grep "\"ZIRNO\"" || true)
        [ -n "$window" ] && break
        sleep 0.2
    done

    if [ -z "$window" ]; then
        echo "no ZIRNO window appeared"; kill -9 $pid; exit 1
    fi
    echo "window: $window"

    sleep 3
    if ! kill -0 $pid 2>/dev/null; then
        echo "the program ended by itself"; cat "$HOME/out.log"; exit 1
    fi

    "$CLOSE_WINDOW" ZIRNO || { echo "cannot close the window"; kill -9 $pid; exit 1; }
    for _ in $(seq 1 50); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 $pid 2>/dev/null; then
        echo "the program did not quit"; kill -9 $pid; exit 1
    fi
    wait $pid
    status=$?
    [ $status -eq 0 ] || { echo "exit status $status"; cat "$HOME/out.log"; exit 1; }
'

settings="$home/.config/ZIRNO.settings"
[ -f "$settings" ] || { echo "no settings file at $settings"; exit 1; }
grep -q 'name="shouldMuteInput" val="1"' "$settings" || { echo "input is not muted by default"; cat "$settings"; exit 1; }
grep -q 'name="windowX"' "$settings" || { echo "window position not saved"; cat "$settings"; exit 1; }
grep -q 'name="filterState" val="[^"]' "$settings" || { echo "plug-in state not saved"; cat "$settings"; exit 1; }
echo "standalone started, showed its window and quit cleanly"
