#!/usr/bin/env bash
# Runs the tests on a busy machine, as a machine is while it builds something else: beside them, a
# build of this project from scratch (no compiler cache) runs on every core, again and again, in a
# folder of its own, until the tests are done. The tests themselves are those of the build in
# build/ (or $ZEV_BUILD_DIR), built before (./scripts/build.sh).
#
#   scripts/belastet.sh                              the whole suite, ctest -j<cores>, twice in a row
#   scripts/belastet.sh ctest [ARGS...]              ctest with these arguments (-j<cores> set before them)
#   scripts/belastet.sh wiederholen N P TEST...      each named test (Suite.Name) N times, in P processes
#                                                    at once, each run a process of its own
#
# Prints each failed run and, at the end, how many runs failed; exits 1 when any did. The load's
# build folder is $ZEV_LAST_DIR (default: a new one under /tmp), removed at the end; $ZEV_JOBS sets
# the cores for the load and for ctest (default: every core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEV_BUILD_DIR:-$here/build}"
jobs="${ZEV_JOBS:-$(nproc)}"
last="${ZEV_LAST_DIR:-$(mktemp -d /tmp/zev-last.XXXXXX)}"
export QT_QPA_PLATFORM=offscreen

[ -d "$build/tests" ] || { echo "no tests in $build: build them first (./scripts/build.sh)" >&2; exit 2; }

# The load: one build after another, each from an empty folder and without ccache.
setsid bash -c '
  while :; do
    rm -rf "$2"
    CCACHE_DISABLE=1 cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null 2>&1 || sleep 5
    CCACHE_DISABLE=1 cmake --build "$2" --parallel "$3" >/dev/null 2>&1 || true
  done' _ "$here" "$last/build" "$jobs" &
load=$!
cleanup() {
  kill -TERM -- "-$load" 2>/dev/null || true
  wait "$load" 2>/dev/null || true
  rm -rf "$last"
}
trap cleanup EXIT
sleep 20 # the compilers are running before the first test starts
echo "load: a build from scratch on $jobs cores, load average now $(cut -d' ' -f1 /proc/loadavg)"

# The test binary that holds the test `Suite.Name`.
binaerVon() {
  local t=$1 b name=${1#*.}
  for b in "$build"/tests/test_*; do
    [ -x "$b" ] && [ -f "$b" ] || continue
    if "$b" --gtest_list_tests --gtest_filter="$t" 2>/dev/null | grep -qx "  $name"; then
      echo "$b"; return 0
    fi
  done
  echo "no test binary holds $t" >&2; return 1
}

fehler=0
case "${1:-suite}" in
suite)
  for lauf in 1 2; do
    echo "suite, run $lauf"
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" || fehler=$((fehler + 1))
  done ;;
ctest)
  shift
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@" || fehler=1 ;;
wiederholen)
  n=$2; p=$3; shift 3
  for t in "$@"; do
    b=$(binaerVon "$t")
    protokoll="$last/$t"
    mkdir -p "$protokoll"
    arbeiter=()
    for w in $(seq "$p"); do
      (
        for i in $(seq $(((n + p - 1 - (w - 1)) / p))); do
          if ! "$b" --gtest_filter="$t" >"$protokoll/$w-$i.log" 2>&1; then
            echo "FAILED $t (process $w, run $i):"; grep -E 'Failure|error|Expected|Which is|Value of' "$protokoll/$w-$i.log" | head -n 8
            touch "$protokoll/failed-$w-$i"
          fi
        done
      ) &
      arbeiter+=($!)
    done
    wait "${arbeiter[@]}" || true
    # Each run leaves its log: a run that never came counts as failed.
    gelaufen=$(find "$protokoll" -name '*.log' | wc -l)
    f=$(( $(find "$protokoll" -name 'failed-*' | wc -l) + n - gelaufen ))
    echo "$t: $f of $n runs failed, $gelaufen ran (load average $(cut -d' ' -f1 /proc/loadavg))"
    fehler=$((fehler + f))
  done ;;
*) sed -n 2,14p "$0"; exit 2 ;;
esac
echo "failed: $fehler"
[ "$fehler" -eq 0 ]
