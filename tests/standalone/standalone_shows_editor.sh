#!/usr/bin/env bash
# Starts the standalone program on a virtual display with a fresh HOME and GPU rendering on or
# off (the editor's "gpu.txt"), and checks that its window shows the editor: at least the
# editor's default 1280 x 800, painted with the artwork, with an OpenGL window inside it exactly
# when GPU rendering is on. Mesa's software OpenGL renders on the virtual display.
set -euo pipefail

program="$1"
close_window="$2"
look_at_window="$3"
gpu="$4"  # on | off
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# What the window showed is kept for a person to look at, beside the test's other output.
picture="$PWD/standalone-editor-gpu-$gpu.ppm"

# shellcheck source=fresh_home.sh
source "$here/fresh_home.sh"

mkdir -p "$settings_folder"
[ "$gpu" = off ] && printf 0 > "$settings_folder/gpu.txt"

export HOME="$home" PROGRAM="$program" CLOSE_WINDOW="$close_window" LOOK_AT_WINDOW="$look_at_window" \
       PICTURE="$picture" GPU="$gpu"

# Each wait below polls for what it checks and moves on as soon as it holds; 60 s is enough for a
# sanitizer build on a loaded two-core machine, where the first frames are slow to come.
look=$("$here/../support/with_virtual_display.sh" "-screen 0 2000x1400x24 +extension GLX" bash -c '
    set -u
    "$CLOSE_WINDOW" --prepare
    "$PROGRAM" > "$HOME/out.log" 2>&1 &
    pid=$!

    shows_the_editor() {
        read -r _ _ windows colours <<< "${look:-0 0 0 0}"
        [ "$colours" -ge 200 ] && { [ "$GPU" = off ] || [ "$windows" -ge 1 ]; }
    }

    look=""
    deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 $pid 2>/dev/null || { echo "the program ended by itself" >&2; cat "$HOME/out.log" >&2; exit 1; }
        look=$("$LOOK_AT_WINDOW" ZIRNO || true)
        shows_the_editor && break
        sleep 0.2
    done
    # What it last saw, kept as a picture too.
    look=$("$LOOK_AT_WINDOW" ZIRNO "$PICTURE" || echo "$look")

    "$CLOSE_WINDOW" ZIRNO || true
    deadline=$((SECONDS + 60))
    while kill -0 $pid 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.2
    done
    kill -0 $pid 2>/dev/null && { kill -9 $pid; echo "the program did not quit within 60 s" >&2; exit 1; }
    wait $pid || { echo "the program failed" >&2; cat "$HOME/out.log" >&2; exit 1; }
    echo "$look"
')

echo "window (width height inner-windows colours): $look; picture: $picture"
read -r width height windows colours <<< "${look:-0 0 0 0}"

[ "$width" -ge 1280 ] && [ "$height" -ge 800 ] || { echo "window too small for the editor"; exit 1; }
[ "$colours" -ge 200 ] || { echo "the window shows no picture after 60 s ($colours colours)"; exit 1; }
if [ "$gpu" = on ]; then
    [ "$windows" -ge 1 ] || { echo "GPU rendering is on but no OpenGL window is there after 60 s"; exit 1; }
else
    [ "$windows" -eq 0 ] || { echo "GPU rendering is off but the window holds $windows windows"; exit 1; }
fi
[ "$(cat "$settings_folder/size.txt")" = "0.800" ] || { echo "size.txt: $(cat "$settings_folder/size.txt" 2>&1)"; exit 1; }
echo "the standalone showed the editor with GPU rendering $gpu"
