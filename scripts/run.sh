#!/usr/bin/env bash
# Builds the player and starts it. Only the program and the libraries it links are
# built (no tests, no benchmarks). build/ is shared with scripts/test.sh and
# scripts/make-demo-card.sh: a folder that is configured already keeps its options
# (tests on or off) and is not configured again; only a missing one is configured,
# without the tests (scripts/configure-build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/configure-build.sh
zentrok_configure_build
program=build/bin/zentrok-player
# Nothing to build when no file of the source tree and not the build's configuration
# changed since the last build of the program began: the build tool's own walk over the
# build tree (many seconds on a busy machine) is skipped and the program starts at once.
stamp=build/zentrok-player.built
if [ -x "$program" ] && [ -f "$stamp" ] && [ ! build/CMakeCache.txt -nt "$stamp" ] &&
    [ -z "$(find . \( -path ./.git -o -path './build*' \) -prune -o -type f -newer "$stamp" -print -quit)" ]; then
    :
else
    touch build/zentrok-player.building
    cmake --build build -j"$(nproc)" --target zentrok-player
    mv build/zentrok-player.building "$stamp"
fi
exec "$program" "$@"
