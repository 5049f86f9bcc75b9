#!/usr/bin/env bash
# Configures and builds one of the two build directories:
#   configure-and-build.sh program    build/: the program, its benchmarks and
#                                     the tests of the real program
#   configure-and-build.sh sanitizer  build-asan/: the component and all its
#                                     other tests, with the address and
#                                     undefined-behaviour sanitizers
# Configuring again on every call is quick and keeps each directory's
# options what this script says, whatever an earlier call set.
set -euo pipefail
case ${1:-} in
  program) dir=build; options=(-DKEST_COMPONENT_TESTS=OFF) ;;
  sanitizer) dir=build-asan; options=(-DKEST_SANITIZE=ON -DKEST_BUILD_APP=OFF) ;;
  *) echo "usage: $0 program|sanitizer" >&2; exit 2 ;;
esac
cmake -S . -B "$dir" -G Ninja -DKEST_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$dir"
