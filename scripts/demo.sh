#!/usr/bin/env bash
# Installs what is missing, builds, and shows the demo relief scene in the
# viewer window, already turning. Without a display (no DISPLAY or
# WAYLAND_DISPLAY) it renders the scene headless to a BMP file (and a PNG
# beside it) instead, and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build -j "$(nproc)"

# The relief blokkar made of examples/hills64.bmp at build time, opened from
# its own folder (where korvane keeps its log and looks for textures).
cd build/examples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Opening the demo relief build/examples/hills.3ds in the viewer (SPACE freezes it, F1 shows the help)."
  exec ../korvane --play hills.3ds
fi
../korvane --render hills.3ds --out demo.bmp --size 1024x768
convert demo.bmp demo.png 2>/dev/null || true
echo "No display found: the demo relief build/examples/hills.3ds was drawn headless into build/examples/demo.bmp (and demo.png)."
