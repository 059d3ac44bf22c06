#!/usr/bin/env bash
# scripts/fuzz.sh builds its targets with $ZEV_JOBS parallel jobs (every core without it), as
# scripts/build.sh does. Run on a copy of the script beside a deps.sh that installs nothing, with a
# cmake on the PATH that only notes how it was called, and fuzz targets that end at once.
#   fuzz_jobs.sh <source folder>
set -euo pipefail
src="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/tree/scripts" "$tmp/tree/fuzz/corpus/probe" "$tmp/bin" "$tmp/build/bin"
cp "$src/scripts/fuzz.sh" "$tmp/tree/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$tmp/tree/scripts/deps.sh"
printf '#!/usr/bin/env bash\nprintf "%%s\\n" "$*" >> "%s"\n' "$tmp/cmake.log" > "$tmp/bin/cmake"
printf '#!/usr/bin/env bash\necho "stat::number_of_executed_units: 1"\n' > "$tmp/build/bin/fuzz_probe"
chmod +x "$tmp/tree/scripts/"*.sh "$tmp/bin/cmake" "$tmp/build/bin/fuzz_probe"

lauf() { # the --build line of a run of fuzz.sh with the environment given
  : > "$tmp/cmake.log"
  env "$@" PATH="$tmp/bin:$PATH" ZEV_FUZZ_DIR="$tmp/build" "$tmp/tree/scripts/fuzz.sh" 1 probe > /dev/null
  grep -e '--build' "$tmp/cmake.log"
}

fehler=0
erwarte() { # the --build line, and the jobs it must name
  case " $1 " in
    *" --parallel $2 "*) ;;
    *) echo "expected --parallel $2 in: $1"; fehler=1 ;;
  esac
}
erwarte "$(lauf ZEV_JOBS=2)" 2
erwarte "$(lauf -u ZEV_JOBS)" "$(nproc)"
exit $fehler
