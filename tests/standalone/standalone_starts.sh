#!/usr/bin/env bash
# Starts the standalone program on a virtual display with a fresh HOME, checks that it comes
# all the way up (its window shows the painted editor) and stays up, then closes the window as
# its close button does and checks that the program ends cleanly, having saved its settings and
# the plug-in's state.
set -euo pipefail

program="$1"
close_window="$2"
look_at_window="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=fresh_home.sh
source "$here/fresh_home.sh"

export HOME="$home" PROGRAM="$program" CLOSE_WINDOW="$close_window" LOOK_AT_WINDOW="$look_at_window"

# The server keeps the window-manager atoms made by "--prepare" once that client leaves.
# Each wait polls for what it checks and moves on as soon as it holds; 60 s is enough for a
# sanitizer build on a loaded two-core machine.
"$here/../support/with_virtual_display.sh" "-screen 0 1600x1200x24" bash -c '
    set -u
    "$CLOSE_WINDOW" --prepare
    "$PROGRAM" > "$HOME/out.log" 2>&1 &
    pid=$!

    look=""
    deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        if ! kill -0 $pid 2>/dev/null; then
            echo "the program ended by itself"; cat "$HOME/out.log"; exit 1
        fi
        look=$("$LOOK_AT_WINDOW" ZIRNO || true)
        read -r _ _ _ colours <<< "${look:-0 0 0 0}"
        [ "$colours" -ge 200 ] && break
        sleep 0.2
    done

    if [ -z "$look" ]; then
        echo "no ZIRNO window appeared within 60 s"; kill -9 $pid; exit 1
    fi
    echo "window (width height inner-windows colours): $look"
    read -r _ _ _ colours <<< "$look"
    if [ "$colours" -lt 200 ]; then
        echo "the window shows no editor after 60 s"; kill -9 $pid; exit 1
    fi

    "$CLOSE_WINDOW" ZIRNO || { echo "cannot close the window"; kill -9 $pid; exit 1; }
    deadline=$((SECONDS + 60))
    while kill -0 $pid 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.2
    done
    if kill -0 $pid 2>/dev/null; then
        echo "the program did not quit within 60 s"; kill -9 $pid; exit 1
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
