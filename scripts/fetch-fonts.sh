#!/usr/bin/env bash
# Places the editor's three fonts in the given folder, taken byte for byte from their npm
# packages and checked against their SHA-256. Font files are never committed.
set -euo pipefail

destination="$1"
mkdir -p "$destination"

# name in the build | package | file in the package | SHA-256
fonts=(
    "Jura-Light.ttf|@expo-google-fonts/jura@0.4.2|package/300Light/Jura_300Light.ttf|c891a381df056b2c4dfe85841e911bf45da0890fa21a7b2692cbe5ea1f505e1e"
    "Jura-Medium.ttf|@expo-google-fonts/jura@0.4.2|package/500Medium/Jura_500Medium.ttf|c72965cb732a92872643819fd1734128238583cc36b116313859137a51d3368a"
    "GeistMono-Regular.ttf|@expo-google-fonts/geist-mono@0.4.1|package/400Regular/GeistMono_400Regular.ttf|a55c1b51cda4afeab9e471e7947b85a20f7c8831d7e6b1470c1b7fbdc0f0f15e"
)

has_hash() {
    [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$2" ]
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for entry in "${fonts[@]}"; do
    IFS='|' read -r name package member hash <<< "$entry"
    target="$destination/$name"
    has_hash "$target" "$hash" && continue

    tarball_dir="$work/$(echo "$package" | tr '/@' '__')"
    if [ ! -d "$tarball_dir" ]; then
        mkdir -p "$tarball_dir"
        (cd "$tarball_dir" && npm pack --silent "$package" > /dev/null)
    fi

    tar -xzf "$tarball_dir"/*.tgz -C "$tarball_dir" "$member"
    if ! has_hash "$tarball_dir/$member" "$hash"; then
        echo "fetch-fonts: $member of $package does not have the expected SHA-256" >&2
        exit 1
    fi
    cp "$tarball_dir/$member" "$target.part"
    mv "$target.part" "$target"
    echo "fetch-fonts: $name"
done
