#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) into fuzz-out/, and writes their seed corpus:
#   fuzz_telemetry  every reader and recognition on each input
#   fuzz_exported   the reader of the export's own block, on inputs up to 1 MiB
# Not part of the normal build (the test builds run each target once over the seeds).
# Run afterwards, for example (-timeout: the time limit for one input, in seconds):
#   fuzz-out/fuzz_telemetry -max_len=65536 -timeout=5 -max_total_time=600 -jobs=2 -workers=2 \
#       -artifact_prefix=fuzz-out/crashes/ fuzz-out/corpus fuzz-out/seeds
#   fuzz-out/fuzz_exported -max_len=1048576 -timeout=2 -max_total_time=600 \
#       -artifact_prefix=fuzz-out/crashes/ fuzz-out/corpus-exported fuzz-out/seeds
set -euo pipefail
cd "$(dirname "$0")/.."
out=fuzz-out
mkdir -p "$out/corpus" "$out/corpus-exported" "$out/crashes" "$out/seeds"

qt_cflags=$(pkg-config --cflags Qt5Core)
qt_libs=$(pkg-config --libs Qt5Core)
common=(-std=c++17 -g -O1 -fPIC -Icore -Itests/support $qt_cflags)
sources=(core/dashcaminfo.cpp core/telemetrylines.cpp)

for target in fuzz_telemetry fuzz_exported; do
    clang++ "${common[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        "fuzz/$target.cpp" "${sources[@]}" $qt_libs -o "$out/$target"
done

clang++ "${common[@]}" fuzz/make_seeds.cpp fuzz/seeds.cpp tests/support/camerafixtures.cpp $qt_libs \
    -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"
echo "built $out/fuzz_telemetry and $out/fuzz_exported; seeds in $out/seeds"
