#!/usr/bin/env bash
# Configures and builds into build/ (or $ZEV_BUILD_DIR), with $ZEV_JOBS parallel jobs (default: every
# core): the named targets (./scripts/build.sh zev8173 funksim), or everything (the program, the
# simulated station, the tests, the benchmarks and the fuzz replays) when none is named.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEV_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "${ZEV_JOBS:-$(nproc)}" "${targets[@]}"
