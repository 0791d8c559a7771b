#!/usr/bin/env bash
# Installs what building and testing ZIRNO needs on Debian 12: the Debian packages (JUCE among
# them) and the three fonts. Quick when everything is already there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(
    build-essential cmake pkg-config git patch
    juce-modules-source
    libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev
    libxcursor-dev libxcomposite-dev libxrender-dev libxtst-dev libxcb1-dev libgl-dev libgl1-mesa-dri
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils openbox
)

# Any working npm will do (it may come from a newer Node.js than Debian's).
command -v npm > /dev/null || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$here/fetch-fonts.sh" "${ZIRNO_BUILD_DIR:-$here/../build}/resources"
