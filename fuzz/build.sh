#!/usr/bin/env bash
# Builds the telemetry fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into fuzz-out/, and writes its seed corpus.
# Not part of the normal build. Run afterwards, for example:
#   fuzz-out/fuzz_telemetry -max_len=65536 -max_total_time=600 -jobs=2 -workers=2 \
#       -artifact_prefix=fuzz-out/crashes/ fuzz-out/corpus fuzz-out/seeds
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz-out
mkdir -p "$out/corpus" "$out/crashes" "$out/seeds"

qt_cflags=$(pkg-config --cflags Qt5Core)
qt_libs=$(pkg-config --libs Qt5Core)
common=(-std=c++17 -g -O1 -fPIC -Icore -Itests/support $qt_cflags)
sources=(core/dashcaminfo.cpp core/telemetrylines.cpp)

clang++ "${common[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    fuzz/fuzz_telemetry.cpp "${sources[@]}" $qt_libs -o "$out/fuzz_telemetry"

clang++ "${common[@]}" fuzz/make_seeds.cpp tests/support/camerafixtures.cpp $qt_libs -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"
echo "built $out/fuzz_telemetry; seeds in $out/seeds"
