#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulated station funksim (not the tests),
# and starts the program. Its files lie in the folder named by $ZEV_APP_DIR, else beside it in
# build/bin (which a clean build removes).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh" zev8173 funksim
exec "${ZEV_BUILD_DIR:-$here/build}/bin/zev8173" "$@"
