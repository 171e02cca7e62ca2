#!/usr/bin/env bash
# Writes the PNG sizes of the program's icon from resources/icons/velmora.svg (rsvg-convert, from
# the Debian package librsvg2-bin). Run it again after changing the SVG and commit its output.
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../icons" && pwd)"
for size in 48 256; do
  rsvg-convert --width "$size" --height "$size" "$icons/velmora.svg" --output "$icons/velmora-$size.png"
done
