#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
start=$(date +%s)
bash "$here/scripts/build.sh" "$here/build-test" Release -DKD_BUILD_TESTS=ON -DKD_BUILD_BENCHMARKS=ON
built=$(date +%s)
status=0
( cd "$here/build-test" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" ) || status=$?
done_=$(date +%s)
echo "build time: $((built - start)) s, test time: $((done_ - built)) s"
exit $status
