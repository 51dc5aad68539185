#!/usr/bin/env bash
# Installs what is missing, builds, and shows the demo relief scene: until
# the viewer has its window, it renders the scene headless to a BMP file
# (and a PNG beside it) and says where they went.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"

scene=build/examples/relief10000.3ds
out=build/demo.bmp
build/korvane --render "$scene" --out "$out" --size 1024x768 --light
convert "$out" build/demo.png 2>/dev/null || true
echo "The demo scene $scene was drawn into $out (and build/demo.png)."
