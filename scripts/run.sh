#!/usr/bin/env bash
# Installs what is missing, builds and starts BrevoltDev.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/setup.sh"
"$src/scripts/build.sh" BrevoltDev
exec "${BUILD_DIR:-$src/build}/BrevoltDev"
