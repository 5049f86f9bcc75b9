#!/bin/bash
# Builds the fuzz targets with clang and runs the native stream fuzzer on
# its committed corpus for FUZZ_SECONDS (default 60). New inputs go to
# build-fuzz/corpus, crashes to build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
CXX=${FUZZ_CXX:-clang++-14} cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build-fuzz native_stream_fuzzer
mkdir -p build-fuzz/corpus build-fuzz/artifacts
build-fuzz/native_stream_fuzzer -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus fuzz/corpus/native
