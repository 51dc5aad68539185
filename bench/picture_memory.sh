#!/usr/bin/env bash
# Peak memory of loading a picture: a 1 KB RLE bitmap that claims
# 8000 x 8000 pixels (256 MB as 32-bit pixels) set as korvane's background,
# against the same run without it. Loading should add one full-size block,
# about 250 MB, and no more. Needs a release build in build/.
#   bash bench/picture_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/big_rle.bmp" <<'PY'
import struct, sys
w = h = 8000
palette = b"".join(struct.pack("<I", (i * 0x010203) & 0xFFFFFF) for i in range(256))
stream = bytes([0, 1])  # end of picture: every pixel is colour 0
off = 14 + 40 + len(palette)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 1, len(stream), 2835, 2835, 256, 0)
with open(sys.argv[1], "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", off + len(stream), 0, 0, off) + info + palette + stream)
PY
printf '0 0 0\r\n' >"$work/empty.3ds"

peak() {  # korvane arguments; prints the peak resident size in MB
  /usr/bin/time -v build/korvane --render "$work/empty.3ds" --out "$work/o.bmp" --size 64x48 "$@" 2>&1 |
    awk '/Maximum resident/ { printf "%.0f", $6 / 1024 }'
}
without=$(peak)
with=$(peak --background "image:$work/big_rle.bmp")
echo "picture file: $(stat -c %s "$work/big_rle.bmp") bytes, 8000 x 8000 pixels"
echo "peak without the picture: ${without} MB"
echo "peak with the picture:    ${with} MB (one 32-bit block is 244 MB)"
