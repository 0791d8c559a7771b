#!/usr/bin/env bash
# Configures (once) and builds everything in Release: the plug-in, the standalone program,
# the tests and the benchmarks.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRNO_BUILD_DIR:-$root/build}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi

cmake --build "$build" --parallel "$(nproc)"
