# Sourced by the standalone tests: the program gets a HOME of its own, removed when the test
# ends, and no XDG_ variables, so that it finds its folders there and never in the user's.
# $settings_folder is where the editor keeps its settings files in that HOME.
home="$(mktemp -d /tmp/zirno-standalone-home-XXXXXX)"
trap 'rm -rf "$home"' EXIT

for variable in $(env | grep -o '^XDG_[A-Za-z_]*' || true); do
    unset "$variable"
done

settings_folder="$home/Documents/NORVANE/ZIRNO"
