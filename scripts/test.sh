#!/usr/bin/env bash
# Sets up, builds and runs every test: the Release build first, then the sanitizer builds
# (scripts/test-sanitizers.sh). ZIRNO_SANITIZERS chooses which sanitizers run ("address",
# "thread", both by default, or "" for none).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRNO_BUILD_DIR:-$root/build}"
sanitizers="${ZIRNO_SANITIZERS-address thread}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)")

if [ -n "$sanitizers" ]; then
    # shellcheck disable=SC2086 # one word per sanitizer
    "$root/scripts/test-sanitizers.sh" $sanitizers
fi
