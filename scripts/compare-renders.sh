#!/bin/sh
# Renders every score fixture and demo song with two builds' kv-render, at 96 and 200 dpi,
# and compares the pictures byte for byte: a change to the drawing code that must not move
# a pixel shows here.
#
#   scripts/compare-renders.sh BASE_BUILD NEW_BUILD [OUT_DIR]
#
# BASE_BUILD and NEW_BUILD are build folders (each with devtools/kv-render). Prints one line
# per differing picture and a closing count; exit 1 when any differs or is missing.
set -eu
base=${1:?base build folder}
new=${2:?new build folder}
out=${3:-$(mktemp -d)}
top=$(cd "$(dirname "$0")/.." && pwd)
export QT_QPA_PLATFORM=offscreen
export KELVORA_AUDIO_DRIVER=none

render() { # build dpi side
    dir="$out/$3/$2"
    mkdir -p "$dir"
    for f in "$top"/tests/fixtures/*.vyxabc "$top"/resources/demo/*.vyxabc; do
        "$1/devtools/kv-render" "$f" "$dir" --dpi "$2" >/dev/null 2>&1 || echo "render failed: $f ($3, $2 dpi)"
    done
}

for dpi in 96 200; do
    render "$base" "$dpi" base &
    render "$new" "$dpi" new &
    wait
done

same=0
differ=0
for b in $(cd "$out/base" && find . -name '*.png' | sort); do
    if cmp -s "$out/base/$b" "$out/new/$b"; then
        same=$((same + 1))
    else
        echo "differs: $b"
        differ=$((differ + 1))
    fi
done
for n in $(cd "$out/new" && find . -name '*.png' | sort); do
    [ -e "$out/base/$n" ] || { echo "only in new: $n"; differ=$((differ + 1)); }
done
echo "$same passed, $differ failed"
[ "$differ" -eq 0 ]
