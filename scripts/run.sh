#!/usr/bin/env bash
# Installs what is missing, builds a Release and starts the editor.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target quorvane

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found: Quorvane runs on a virtual display (xvfb-run), so no window appears." >&2
  echo "Stop it with Ctrl+C." >&2
  exec xvfb-run -a "$build/src/quorvane" "$@"
fi
exec "$build/src/quorvane" "$@"
