#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (under Xvfb when there is no display).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
"$src/scripts/setup.sh"
"$src/scripts/build.sh"
cd "$build"
run_ctest=(ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "${run_ctest[@]}"
fi
exec "${run_ctest[@]}"
