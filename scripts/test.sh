#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them.
# The tests run on the Check build (-O1, about a quarter quicker to compile than
# Release). The program (scripts/run.sh) and benchmark timings use Release;
# the benchmarks are built here too, so that they keep compiling.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
jobs=$(nproc)
if ! command -v ccache >/dev/null; then
  cache="not used (not installed)"
elif [ "$(ccache -k disable 2>/dev/null || echo true)" = "true" ]; then
  cache="not used (disabled)"
else
  cache="used"
fi
echo "build: Check, $jobs compile jobs, compiler cache $cache"
start=$(date +%s)
bash "$here/scripts/build.sh" "$here/build-test" Check -DKD_BUILD_TESTS=ON -DKD_BUILD_BENCHMARKS=ON
built=$(date +%s)
status=0
# Two more test processes than cores: some cases wait on the program's timers
# or on another process, and a waiting case should not hold a core idle.
( cd "$here/build-test" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$((jobs + 2))" ) || status=$?
done_=$(date +%s)
echo "build time: $((built - start)) s, test time: $((done_ - built)) s ($jobs compile jobs, compiler cache $cache)"
exit $status
