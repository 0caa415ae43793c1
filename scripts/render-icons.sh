#!/usr/bin/env bash
# Renders the desktop icon's PNG sizes from its SVG into packaging/icons/
# (committed; run again after changing the SVG). Needs rsvg-convert from
# Debian's librsvg2-bin.
set -euo pipefail
icons="$(cd "$(dirname "$0")/.." && pwd)/packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$icons/kvizomat.svg" --output "$icons/kvizomat-$size.png"
done
