#!/usr/bin/env bash
# Starts a program of the build (the editor's window by default, or the one
# named, e.g. kest-writer), inside a virtual X server when there is no display.
set -euo pipefail
program=build/bin/${1:-kest-editor}
shift $(($# > 0 ? 1 : 0))
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program" "$@"
fi
echo "No display: running under Xvfb (screen 1280x1024)."
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
