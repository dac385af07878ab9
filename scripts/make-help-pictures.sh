#!/usr/bin/env bash
# Draws the help window's instruction pictures (one per language) from the
# player's own windows on the demo card, then registers them in the resources:
#   bash scripts/make-help-pictures.sh [--only en,de] [--png <folder>]
# Run it again whenever the windows or the picture texts change (docs/help.md).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)" --target zentrok-helppictures
build/bin/zentrok-helppictures --out resources/image/ZENTROKStyle "$@"
python3 resources/image/make_artwork.py --svg
