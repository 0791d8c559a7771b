#!/usr/bin/env bash
# Paints the editor at work and writes the picture to docs/editor.png (the README shows it).
# Builds the editor tests first; the picture is the "compressing" screenshot of their run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRNO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target zirno_editor_tests --parallel "$(nproc)"

mkdir -p "$root/docs"
ZIRNO_DOCS_SCREENSHOT="$root/docs/editor.png" \
    "$build/tests/editor/zirno_editor_tests" --gtest_filter='Screenshots.*'
echo "screenshot: $root/docs/editor.png"
