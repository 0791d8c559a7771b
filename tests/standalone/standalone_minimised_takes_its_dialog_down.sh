#!/usr/bin/env bash
# Starts the standalone program under a window manager with a fresh HOME, opens the save dialog
# with a real click on GUARDAR and types a name, then minimises the program's window. The dialog
# must go with the window, and save nothing, not even on a Return pressed after it went; the
# window comes back when restored, and the program still quits cleanly.
set -euo pipefail

program="$1"
close_window="$2"
look_at_window="$3"
drive_window="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=fresh_home.sh
source "$here/fresh_home.sh"

# Software drawing: this is about the window and its dialog, not OpenGL.
mkdir -p "$settings_folder"
printf 0 > "$settings_folder/gpu.txt"

export HOME="$home" PROGRAM="$program" CLOSE_WINDOW="$close_window" LOOK_AT_WINDOW="$look_at_window" \
       DRIVE="$drive_window"

# Each wait polls for what it checks and moves on as soon as it holds; 60 s is enough for a
# sanitizer build on a loaded two-core machine.
"$here/../support/with_virtual_display.sh" --window-manager "-screen 0 1600x1200x24" bash -c '
    set -u
    "$PROGRAM" > "$HOME/out.log" 2>&1 &
    pid=$!

    # Waits until the command succeeds, or fails the test saying what it waited for.
    wait_for() {
        local what="$1"
        shift
        local deadline=$((SECONDS + 60))
        until "$@"; do
            if ! kill -0 $pid 2>/dev/null; then
                echo "the program ended by itself"; cat "$HOME/out.log"; exit 1
            fi
            if [ "$SECONDS" -ge "$deadline" ]; then
                echo "waited 60 s for $what"; kill -9 $pid; exit 1
            fi
            sleep 0.1
        done
    }
    painted() {
        read -r _ _ _ colours <<< "$("$LOOK_AT_WINDOW" ZIRNO || echo 0 0 0 0)"
        [ "$colours" -ge 200 ]
    }
    minimised() { ! "$DRIVE" viewable ZIRNO; }
    dialog_gone() { ! "$DRIVE" viewable "Guardar preset"; }

    wait_for "the painted editor" painted

    # The editor fills the window but for the title bar and the notice above it, inside a
    # 4-pixel border: GUARDAR sits 756 pixels above the window'"'"'s bottom edge.
    "$DRIVE" click ZIRNO 1028 -756
    wait_for "the save dialog" "$DRIVE" viewable "Guardar preset"
    "$DRIVE" type "nada"

    "$DRIVE" minimise ZIRNO
    wait_for "the window to be minimised" minimised
    wait_for "the dialog to go with the window minimised" dialog_gone
    "$DRIVE" key Return

    "$DRIVE" restore ZIRNO
    wait_for "the window to come back" "$DRIVE" viewable ZIRNO
    wait_for "the editor painted again" painted

    "$CLOSE_WINDOW" ZIRNO || { echo "cannot close the window"; kill -9 $pid; exit 1; }
    deadline=$((SECONDS + 60))
    while kill -0 $pid 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.2
    done
    if kill -0 $pid 2>/dev/null; then
        echo "the program did not quit within 60 s"; kill -9 $pid; exit 1
    fi
    wait $pid || { echo "the program failed"; cat "$HOME/out.log"; exit 1; }
'

presets="$settings_folder/Presets"
if [ -d "$presets" ] && [ -n "$(ls -A "$presets")" ]; then
    echo "the dialog saved a preset: $(ls "$presets")"
    exit 1
fi
echo "the minimised window took its dialog down, and nothing was saved"
