#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (its DAT and HIST lie beside it in build/bin).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
exec "${ZEV_BUILD_DIR:-$here/build}/bin/zev8173" "$@"
