#!/usr/bin/env bash
# Fetches the sources of the libraries the Android build compiles, as Debian
# source packages, into android/sources/<name>/ (needs deb-src lines in apt's
# sources and the tcl package, with which SQLite makes its one-file build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sources="$here/sources"
mkdir -p "$sources"
cd "$sources"
# folder name -> Debian source package
declare -A packages=(
  [SDL2]=libsdl2 [SDL2_mixer]=libsdl2-mixer [SDL2_ttf]=libsdl2-ttf [SDL2_image]=libsdl2-image
  [sqlite3]=sqlite3 [jansson]=jansson [expat]=expat [zlib]=zlib [zstd]=libzstd [libpng]=libpng1.6
  [freetype]=freetype
)
for name in "${!packages[@]}"; do
  [ -d "$name" ] && continue
  work=$(mktemp -d "$sources/.fetch-XXXXXX")
  (cd "$work" && apt-get source --download-only "${packages[$name]}" >/dev/null &&
     dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
  mv "$work/unpacked" "$name"
  rm -rf "$work"
done
if [ ! -f sqlite3/sqlite3.c ]; then
  (cd sqlite3 && ./configure >/dev/null && make sqlite3.c >/dev/null)
fi
echo "sources in $sources"
