#!/usr/bin/env bash
# Writes a demo memory card (front and rear recordings of two trips, with GPS and
# G-sensor telemetry) into a folder, so that the player can be tried without a camera:
#   bash scripts/make-demo-card.sh ~/zentrok-demo-card [--force] [--seconds n] [--date yyyy-MM-dd]
# Then open <folder>/DCIM/Movie in the player. Only the demo card program and the
# libraries it links are built, in build/, which is configured as scripts/run.sh
# configures it when it is missing (scripts/configure-build.sh).
set -euo pipefail
if [ $# -lt 1 ] || [ "${1:0:1}" = "-" ]; then
    echo "usage: $0 <folder> [--force] [--seconds n] [--date yyyy-MM-dd] [--ffmpeg path]" >&2
    exit 2
fi
folder="$(realpath -m -- "$1")"
shift
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/configure-build.sh
zentrok_configure_build
cmake --build build -j"$(nproc)" --target zentrok-democard
exec build/bin/zentrok-democard "$@" -- "$folder"
