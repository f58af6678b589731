#!/usr/bin/env bash
# Installs every Debian package Glyphscope needs to build, run and test.
# Idempotent: packages already present are left alone and nothing is printed for them.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-14-dev
  # engine and platform libraries
  libfreetype-dev libfontconfig-dev libharfbuzz-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins qt6-qpa-plugins
  libgl-dev libwmf-dev libwmf-bin libemf2svg-dev nlohmann-json3-dev libpng-dev libjpeg-dev
  libxcb1-dev libxcb-xfixes0-dev
  # reading the letters of a picture
  libtesseract-dev tesseract-ocr-eng
  # command-line options and --help of glyphscope-cli
  libcli11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth x11-apps python3 python3-fonttools
  dbus-daemon time
  # installing and packaging: desktop entry and metainfo checks, dpkg-shlibdeps for the package
  appstream desktop-file-utils dpkg-dev
  # the accuracy benchmark draws its pictures with another renderer and scores a plain baseline
  imagemagick python3-pil python3-numpy
  # fonts: test fixtures, the example pictures and the benchmark corpus
  fontconfig fonts-dejavu-core fonts-liberation2 fonts-urw-base35 fonts-wine fonts-noto-core
  # the older Liberation beside the newer, as browsers and office suites install them: tests
  # must not depend on which of the two the system draws with
  fonts-liberation
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these packages are missing and root is needed to install them: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
