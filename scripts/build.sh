#!/usr/bin/env bash
# Configures and builds into build/ (or $ZEV_BUILD_DIR), with $ZEV_JOBS parallel jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEV_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "${ZEV_JOBS:-$(nproc)}"
