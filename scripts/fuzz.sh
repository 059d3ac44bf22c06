#!/usr/bin/env bash
# Installs what is missing (apt-get, clang and its sanitizer and libFuzzer runtime among it),
# then builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ (or $ZEV_FUZZ_DIR) with $ZEV_JOBS parallel jobs (default: every core), and runs
# each named target (all when none is named) for the given seconds, one after the other:
#   ./scripts/fuzz.sh 120 [schlossdateien benutzerdatei ...]
# Each target starts from its committed corpus fuzz/corpus/<name>; what it learns goes to
# <build>/corpus/<name>, a finding to <build>/funde/<name>/. Saves go to /dev/shm when it exists.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEV_FUZZ_DIR:-$here/build-fuzz}"
seconds="${1:-60}"
shift || true

"$here/scripts/deps.sh" clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEV_BUILD_FUZZ=ON -DZEV_BUILD_TESTS=OFF -DZEV_BUILD_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$here"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi
cmake --build "$build" --parallel "${ZEV_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

# The targets' program folders go to a folder of this run (libFuzzer ends without removing them).
tmp="$(mktemp -d "$([ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/zev-fuzz.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
export TMPDIR="$tmp"
status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/funde/$t"
  log="$build/funde/$t/log.txt"
  if "$build/bin/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/funde/$t/" "$build/corpus/$t" "$here/fuzz/corpus/$t" >"$log" 2>&1; then
    echo "$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') executions" \
         "($(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$') a second), no finding"
  else
    echo "$t: FINDING, see $log"
    status=1
  fi
done
exit $status
