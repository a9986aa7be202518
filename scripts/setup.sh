#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the programs need, with those of the
# outside commands that scripts/tools.txt names. Safe to run again: packages already present are
# skipped, and nothing is installed when all are there.
# Usage: scripts/setup.sh [fuzz]   (fuzz: also clang, libFuzzer and the symbolizer)
set -euo pipefail

packages=(
  build-essential g++ lld cmake ninja-build ccache pkg-config git python3 clang-format clang-tidy
  python3-numpy
  googletest libgtest-dev libgmock-dev
  libsqlite3-dev libtiff-dev libjpeg-dev libjpeg62-turbo-dev libeigen3-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6opengl6-dev
  libgl-dev libgl1-mesa-dri libegl-mesa0 libglu1-mesa
  xauth fonts-dejavu-core fonts-liberation locales
  fonts-dejavu-extra   # the faces with all four styles that the print font dialog test picks
  libhwy-dev
  libfreexl-dev   # the filter program's workbook reader
  python3-numpy python3-scipy   # the tests' numerical references (platform/testing)
  python3-xlwt    # writes the workbooks of the filter program's tests and walk
  python3-skimage               # the iso-surface tests' marching-cubes reference
  python3-pil     # writes and reads the support library's image-list bitmaps in its tests
)
# The packages of the outside commands that the build, the tests and the scripts run.
while read -r _ package; do
  packages+=("$package")
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$(dirname "$0")/tools.txt")
# The fuzz targets build with clang; libFuzzer and the sanitizer runtimes come with
# libclang-rt-dev, readable stack traces with llvm's symbolizer.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests prove that numbers never follow the user's locale by running under a German one.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating the de_DE.UTF-8 locale"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
