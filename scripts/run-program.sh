#!/usr/bin/env bash
# Starts the program, inside a virtual X server when there is no display.
set -euo pipefail
program=build/bin/kest-editor
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi
echo "No display: running under Xvfb (screen 1280x1024)."
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
