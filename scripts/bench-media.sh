#!/usr/bin/env bash
# The media engine's benchmarks against the mpv program, in one run:
#   bench_media     open to first frame, two players at once, paused exact seek
#   bench_startup   start to a shown main window
#   bench_footprint resident memory while both cameras play, and over file changes
# Installs the mpv program (and the build's packages) when missing, builds what
# is missing, and runs each under a virtual X server. Extra arguments go to
# bench_footprint (e.g. --changes 20 for a shorter run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v mpv > /dev/null; then
    echo "Installing the mpv program (the peer of the benchmarks)"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends mpv
fi
if [ ! -x build/bin/bench_media ] || [ ! -x build/bin/bench_startup ] || [ ! -x build/bin/bench_footprint ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$(nproc)" --target zentrok-player bench_media bench_startup bench_footprint
fi
screen=(-a -s "-screen 0 1920x1080x24")
echo "== bench_media =="
xvfb-run "${screen[@]}" build/bin/bench_media
echo "== bench_startup =="
xvfb-run "${screen[@]}" build/bin/bench_startup
echo "== bench_footprint =="
xvfb-run "${screen[@]}" build/bin/bench_footprint "$@"
