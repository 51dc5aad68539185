#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the tests, the source format
# check, the install checks (validators of the desktop files, metainfo,
# scene type, manual pages and icons; the .deb's dependency scan), the
# model converter (the import library, the simplifier, the test models, Qt's
# readers of the textures models use: TGA, TIFF, WebP) and
# the demo need and this Debian 12 machine does not have yet.
set -euo pipefail

packages=(
  build-essential cmake ninja-build python3
  qt6-base-dev libjpeg62-turbo-dev libsndfile1-dev pkg-config
  libassimp-dev libmeshoptimizer-dev assimp-testmodels qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils time
  clang libclang-rt-14-dev llvm clang-format-14
  dpkg-dev desktop-file-utils appstream libxml2-utils man-db shared-mime-info
  libglib2.0-bin librsvg2-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
