#!/usr/bin/env bash
# Builds and runs every test: the headless tests in a sanitizer build, the
# tests of the real program in the normal build, all under a virtual X server.
set -euo pipefail
scripts/configure-and-build.sh build
scripts/configure-and-build.sh build-asan -DKEST_SANITIZE=ON -DKEST_BUILD_APP=OFF

xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
status=0
echo "== headless tests (address and undefined-behaviour sanitizers) =="
"${xvfb[@]}" ctest --test-dir build-asan --output-on-failure -j2 || status=1
echo "== tests of the program =="
"${xvfb[@]}" ctest --test-dir build --output-on-failure -L gui || status=1
exit $status
