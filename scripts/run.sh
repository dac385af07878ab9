#!/usr/bin/env bash
# Builds the player and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROK_BUILD_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/bin/zentrok-player "$@"
