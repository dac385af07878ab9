#!/usr/bin/env bash
# Builds everything and runs every test: the full build, then every library and test
# again under AddressSanitizer and UndefinedBehaviorSanitizer (a Debug build without the
# benchmark programs).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROK_BUILD_TESTS=ON
cmake --build build -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZENTROK_CORE_ONLY=OFF -DZENTROK_SANITIZE=ON \
      -DZENTROK_BUILD_BENCHMARKS=OFF -DZENTROK_BUILD_TESTS=ON
cmake --build build-sanitize -j"$jobs"

status=0
echo "== tests =="
(cd build && ctest --output-on-failure -j"$jobs") || status=1
echo "== all tests under sanitizers =="
(cd build-sanitize && ctest --output-on-failure -j"$jobs") || status=1
exit $status
