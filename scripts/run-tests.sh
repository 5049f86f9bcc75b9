#!/usr/bin/env bash
# Builds and runs every test: the component's tests in a sanitizer build, the
# tests of the real program in the normal build, all under a virtual X server.
# Prints how long each step took.
set -euo pipefail
step() {
  local started=$SECONDS rc=0
  "$@" || rc=$?
  echo "-- $((SECONDS - started)) s: $*"
  return $rc
}
step scripts/configure-and-build.sh program
step scripts/configure-and-build.sh sanitizer
# The short clang-tidy list over the Qt-free layers (only files that changed).
step scripts/tidy.py build

xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
status=0
echo "== the component's tests (address and undefined-behaviour sanitizers) =="
step "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure -j2 || status=1
echo "== tests of the program =="
step "${xvfb[@]}" ctest --test-dir build --output-on-failure -L 'gui|install' || status=1
exit $status
