#!/bin/bash
# Builds the fuzz targets with clang and runs each reader's fuzzer on its
# committed corpus for FUZZ_SECONDS (default 60) each; FUZZ_TARGETS picks
# some (native, rtf, html). New inputs go to build-fuzz/corpus-NAME, crashes to
# build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-native rtf html}
CXX=${FUZZ_CXX:-clang++-14} cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
mkdir -p build-fuzz/artifacts
for target in $targets; do
  case $target in
    native) binary=native_stream_fuzzer ;;
    rtf) binary=rtf_reader_fuzzer ;;
    html) binary=html_reader_fuzzer ;;
    *) echo "unknown fuzz target $target" >&2; exit 2 ;;
  esac
  ninja -C build-fuzz "$binary"
  mkdir -p "build-fuzz/corpus-$target"
  "build-fuzz/$binary" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -artifact_prefix=build-fuzz/artifacts/ "build-fuzz/corpus-$target" "fuzz/corpus/$target"
done
