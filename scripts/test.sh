#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (on the offscreen platform, no display needed).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${ZEV_BUILD_DIR:-$here/build}" --output-on-failure --parallel "${ZEV_JOBS:-$(nproc)}" "$@"
