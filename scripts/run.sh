#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it on its
# default data folder (or the folder given as the first argument).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh" "$here/build" Release -DKD_BUILD_TESTS=OFF -DKD_BUILD_BENCHMARKS=OFF
exec "$here/build/bin/kalvodunet" "$@"
