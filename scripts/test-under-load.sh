#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) on two cores with a CPU load beside it, N times
# in a row, and reports each run's result and time:
#
#   bash scripts/test-under-load.sh [N]          (N defaults to 3)
#
# The command runs pinned to cores 0 and 1 (taskset -c 0,1); beside it, stress-ng keeps
# four workers busy on the same two cores (installed through apt-get when missing;
# ZENTROK_LOAD_WORKERS sets another number, e.g. 2 for a load like two compilations). Each
# run is on a fresh clone of the committed state (HEAD) in $ZENTROK_LOAD_DIR (default
# /tmp/zentrok-test-under-load), whose run-<k>.log keeps the run's output; the
# repository's own build folders are not touched. ZENTROK_LOAD_CORES picks two other
# cores (e.g. 2,3) for a run beside other work.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
cores="${ZENTROK_LOAD_CORES:-0,1}"
workers="${ZENTROK_LOAD_WORKERS:-4}"
base="${ZENTROK_LOAD_DIR:-/tmp/zentrok-test-under-load}"
repo="$(pwd)"
mkdir -p "$base"

if ! command -v stress-ng >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends stress-ng
fi

load_pid=""
stop_load() {
    if [ -n "$load_pid" ]; then
        kill "$load_pid" 2>/dev/null || true
        wait "$load_pid" 2>/dev/null || true
        load_pid=""
    fi
}
trap stop_load EXIT

results=()
failed=0
for k in $(seq 1 "$runs"); do
    clone="$base/clone"
    rm -rf "$clone"
    git clone --quiet "$repo" "$clone"
    log="$base/run-$k.log"
    taskset -c "$cores" stress-ng --cpu "$workers" --quiet &
    load_pid=$!
    start=$SECONDS
    rc=0
    taskset -c "$cores" bash "$clone/scripts/test.sh" >"$log" 2>&1 || rc=$?
    took=$((SECONDS - start))
    stop_load
    if [ $rc -eq 0 ]; then
        result=passed
    else
        result="FAILED (exit $rc)"
        failed=1
    fi
    line="$(printf 'run %d: %s in %d min %02d s (%s)' "$k" "$result" $((took / 60)) $((took % 60)) "$log")"
    echo "$line"
    results+=("$line")
done

echo
echo "== $runs runs of scripts/test.sh on cores $cores beside stress-ng --cpu $workers =="
printf '%s\n' "${results[@]}"
exit $failed
