#!/usr/bin/env bash
# Sets up, builds and starts the standalone program.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRNO_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exec "$build/ZIRNO_artefacts/Release/Standalone/ZIRNO" "$@"
