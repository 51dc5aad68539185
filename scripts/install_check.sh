#!/usr/bin/env bash
# Checks the package as a person installs it, from a finished build folder
# (default: build):
#  1. installs it into a temporary DESTDIR under /usr and runs the installed
#     programs from there: korvane --render a demo scene, the generators'
#     command lines (their outputs equal the build folder's), each
#     generator without arguments loading its window module from the
#     private library folder, the help page where the viewer looks for it;
#  2. validates the desktop entries, the metainfo, the scene file type,
#     the manual pages and the icons, and checks that the scene type takes
#     text files with the .3ds ending and leaves the other types' files to
#     them;
#  3. builds the .deb, installs it with apt-get, runs the installed
#     korvane --version, removes it again and checks that no file of it is
#     left.
# Needs root (or sudo) for the last step; refuses to run while a korvane
# package is installed already.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d /tmp/install_check.XXXXXX)
root=$work/root/usr
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
deb_installed=no

cleanup() {
  if [ "$deb_installed" = yes ]; then
    $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 korvane >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "install_check: $*" >&2; exit 1; }
step() { echo "install_check: $*"; }

version=$(sed -n 's/^project(korvane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# A value of the header the programs are built with (korvane_build.h).
build_value() { sed -n "s/.*$1\[\] = \"\(.*\)\";/\1/p" "$build/generated/korvane_build.h"; }

install_to_destdir() {
  DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
  local f
  for f in bin/korvane bin/blokkar bin/sonfell share/korvane/help/help.htm \
           share/applications/korvane.desktop share/applications/blokkar.desktop \
           share/applications/sonfell.desktop share/metainfo/korvane.metainfo.xml \
           share/mime/packages/korvane-scene.xml share/man/man1/korvane.1.gz \
           share/man/man1/blokkar.1.gz share/man/man1/sonfell.1.gz; do
    [ -f "$root/$f" ] || fail "not installed: /usr/$f"
  done
  step "installed into a DESTDIR:"
  (cd "$work/root" && find . -type f | sort | sed 's|^\.|    |')
}

check_versions() {
  local p out
  for p in korvane blokkar sonfell; do
    out=$("$root/bin/$p" --version) || fail "$p --version failed"
    [ "$out" = "$p $version" ] || fail "$p --version says '$out', not '$p $version'"
  done
}

# The installed programs make the same files as the build folder's.
check_command_lines() {
  (cd "$build/examples" && "$root/bin/korvane" --render hills.3ds --out "$work/hills.bmp" >/dev/null) ||
    fail "installed korvane --render failed"
  (cd "$build/examples" && "$build/korvane" --render hills.3ds --out "$work/hills_build.bmp" >/dev/null)
  cmp -s "$work/hills.bmp" "$work/hills_build.bmp" || fail "installed korvane renders another picture"
  "$root/bin/blokkar" --input examples/hills64.bmp --output "$work/hills.3ds" \
    --magnitude -0.4 --levels 4 --seed 7 >/dev/null || fail "installed blokkar failed"
  cmp -s "$work/hills.3ds" "$build/examples/hills.3ds" || fail "installed blokkar wrote another scene"
  "$root/bin/sonfell" --input "$build/examples/ribbon/chord.raw" --output "$work/ribbon.3ds" \
    --thickness 60 --scale 1000 >/dev/null || fail "installed sonfell failed"
  cmp -s "$work/ribbon.3ds" "$build/examples/ribbon/ribbon.3ds" || fail "installed sonfell wrote another scene"
  cmp -s "$work/bluer.bmp" examples/bluer.bmp || fail "installed sonfell wrote no bluer.bmp of its own beside the scene"
}

# Without arguments a generator loads its window module and runs the
# window's event loop (on Qt's offscreen platform) until it is stopped.
check_window_module() {
  local p=$1 module log pid i
  module="$root/bin/$(build_value kModuleFolderFromPrograms)/${p}_window.so"
  [ -f "$module" ] || fail "no window module where $p looks: $module"
  log=$work/$p.window.log
  QT_QPA_PLATFORM=offscreen LD_DEBUG=files "$root/bin/$p" >"$log" 2>&1 &
  pid=$!
  for i in $(seq 100); do
    grep -q "calling init: $module" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "calling init: $module" "$log" || { kill "$pid" 2>/dev/null; fail "$p did not load $module"; }
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "$p ended instead of showing its window: $(grep -v '^ *[0-9]*:' "$log" | head -3)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

check_help_page() {
  local page="$root/bin/$(build_value kHelpFolderFromPrograms)/help.htm"
  cmp -s "$page" shell/help/help.htm || fail "no help page where the viewer looks: $page"
}

check_metadata() {
  local f page warnings
  for f in "$root"/share/applications/*.desktop; do desktop-file-validate "$f" || fail "$f"; done
  # The project owns no domain name, so its component ID is its plain name.
  appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$root/share/metainfo/korvane.metainfo.xml" >/dev/null || fail "metainfo does not validate"
  xmllint --noout "$root/share/mime/packages/korvane-scene.xml" "$root"/share/icons/hicolor/scalable/apps/*.svg
  for page in "$root"/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
}

# The SVG and the PNG pictures of an icon come from one description: the
# SVG drawn at 256 pixels looks like the 256-pixel picture.
check_icons() {
  local n size rmse
  for n in korvane blokkar sonfell; do
    for size in 16 22 24 32 48 64 128 256; do
      [ "$(identify -format %wx%h "$root/share/icons/hicolor/${size}x$size/apps/$n.png")" = "${size}x$size" ] ||
        fail "$n icon of $size pixels has another size"
    done
    rsvg-convert -w 256 -h 256 "$root/share/icons/hicolor/scalable/apps/$n.svg" -o "$work/$n.svg.png"
    rmse=$(compare -metric RMSE "$root/share/icons/hicolor/256x256/apps/$n.png" "$work/$n.svg.png" null: 2>&1 |
           sed 's/.*(\(.*\))/\1/') || true
    awk -v e="$rmse" 'BEGIN { exit !(e < 0.02) }' || fail "$n: the SVG and the picture differ (RMSE $rmse)"
  done
}

# What the desktop makes of a file: with the system's types alone, or
# with the package's scene type added (in a folder of its own, which the
# desktop reads together with the system's).
content_type() {
  local dirs=/usr/share
  if [ "$2" = with ]; then
    if [ ! -d "$work/mime" ]; then
      mkdir -p "$work/mime/mime/packages"
      cp "$root/share/mime/packages/korvane-scene.xml" "$work/mime/mime/packages/"
      update-mime-database "$work/mime/mime" >/dev/null 2>&1
    fi
    dirs=$work/mime:/usr/share
  fi
  XDG_DATA_DIRS=$dirs XDG_DATA_HOME=$work/none gio info -a standard::content-type "$1" 2>/dev/null |
    sed -n 's/.*standard::content-type: //p'
}

# Text files with the ending are scenes; the other types' files with the
# ending, with their marks or without, are typed as they were before.
check_scene_type() {
  local f got before
  cp "$build/examples/hills.3ds" "$work/scene.3ds"
  got=$(content_type "$work/scene.3ds" with)
  [ "$got" = application/x-korvane-scene ] || fail "a scene is typed as $got"
  printf 'MM\x10\x00\x00\x00\x02\x00\x0a\x00\x00\x00\x03\x00' >"$work/marked.3ds"
  head -c 600 /dev/zero >"$work/binary.3ds"
  for f in marked binary; do
    got=$(content_type "$work/$f.3ds" with)
    before=$(content_type "$work/$f.3ds" without)
    [ "$got" = "$before" ] || fail "the scene type takes over $f .3ds files: $got, not $before"
  done
}

# The .deb from the build folder, installed and removed with apt-get.
check_deb() {
  (cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null 2>&1) || fail "cpack failed"
  local deb
  deb=$(ls "$work"/deb/korvane_*.deb)
  step "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $(dpkg-deb -f "$deb" Depends)"
  deb_installed=yes
  (cd "$work/deb" && $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
     -o DPkg::Lock::Timeout=300 "./$(basename "$deb")" >"$work/apt.log" 2>&1) ||
    { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
  [ "$(/usr/bin/korvane --version)" = "korvane $version" ] || fail "installed korvane --version"
  dpkg -L korvane >"$work/deb_files"
  $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 korvane \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get remove failed"; }
  deb_installed=no
  local f left=""
  # Shared folders (/usr/share, ...) stay; the package's own go with it.
  while read -r f; do
    if [ -d "$f" ]; then [[ $f != */korvane* ]] || left+=" $f"; elif [ -e "$f" ]; then left+=" $f"; fi
  done <"$work/deb_files"
  [ -z "$left" ] || fail "left behind by apt-get remove:$left"
  dpkg-query -W korvane >/dev/null 2>&1 && fail "dpkg still knows korvane after apt-get remove"
  ! grep -qs korvane /usr/share/mime/globs2 /usr/share/applications/mimeinfo.cache ||
    fail "the desktop's databases still name korvane"
}

dpkg-query -W korvane >/dev/null 2>&1 && fail "a korvane package is installed already; remove it first"
install_to_destdir
check_versions
check_command_lines
check_window_module blokkar
check_window_module sonfell
check_help_page
check_metadata
check_icons
check_scene_type
check_deb
step "all install checks passed"
