#!/usr/bin/env bash
# Installs what is missing, builds, and shows the demo relief scene: until
# the viewer has its window, it renders the scene headless to a BMP file
# (and a PNG beside it) and says where they went.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

# The relief blokkar made of examples/hills64.bmp at build time, drawn from
# its own folder (where korvane keeps its log and looks for textures).
cd build/examples
../korvane --render hills.3ds --out demo.bmp --size 1024x768
convert demo.bmp demo.png 2>/dev/null || true
echo "The demo relief build/examples/hills.3ds was drawn into build/examples/demo.bmp (and demo.png)."
