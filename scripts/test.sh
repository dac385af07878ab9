#!/usr/bin/env bash
# Builds everything and runs every test: the full build (program, tools, benchmarks and
# tests) and its tests, then the libraries and the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer (a Debug build, with line tables only, of the tests and what
# they link: target zentrok_tests; the end-to-end suites listed in ZENTROK_PLAIN_ONLY_TESTS
# run in the plain pass only). Ends with the time of each step and CTest's summary of both passes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs="$(nproc)"
# Most tests spend their time waiting (for playback, the transcoder, a web page, a
# server): twice as many tests as cores keep the cores busy.
test_jobs=$((2 * jobs))

times=()
step() { # step <name> <command...>: runs the command and notes how long it took
    local name="$1" start=$SECONDS rc=0
    shift
    "$@" || rc=$?
    times+=("$(printf '%-28s %4d s' "$name" $((SECONDS - start)))")
    return $rc
}
# The tests of one build; the lines from CTest's summary on are kept for the end.
run_tests() {
    (cd "$1" && ctest --output-on-failure -j"$test_jobs" 2>&1 | tee ctest-output.log)
}
summary() {
    sed -n '/tests passed, /,$p' "$1/ctest-output.log"
}

# Ninja for a new build folder (on two cores make's walk over the many targets cost
# minutes); a folder configured earlier keeps its generator.
generator() {
    [ -f "$1/CMakeCache.txt" ] || echo "-GNinja"
}

build_plain() {
    cmake -S . -B build $(generator build) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTROK_BUILD_TESTS=ON &&
        cmake --build build -j"$jobs"
}
build_sanitized() {
    cmake -S . -B build-sanitize $(generator build-sanitize) -DCMAKE_BUILD_TYPE=Debug -DZENTROK_CORE_ONLY=OFF -DZENTROK_SANITIZE=ON \
          -DZENTROK_BUILD_BENCHMARKS=OFF -DZENTROK_BUILD_TESTS=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
          -DCMAKE_C_FLAGS_DEBUG=-g1 &&
        cmake --build build-sanitize -j"$jobs" --target zentrok_tests
}
step "build" build_plain
step "sanitized build" build_sanitized

status=0
echo "== tests =="
step "tests" run_tests build || status=1
echo "== all tests under sanitizers =="
step "tests under sanitizers" run_tests build-sanitize || status=1

echo
echo "== times =="
printf '%s\n' "${times[@]}"
echo "total $SECONDS s"
echo
echo "== tests: summary =="
summary build
echo
echo "== tests under sanitizers: summary =="
summary build-sanitize
exit $status
