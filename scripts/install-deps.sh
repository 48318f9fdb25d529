#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, `make fuzz` and `make bench` need.
# Idempotent and quiet: runs apt-get only when a package is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache mold make pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-pdf-dev
  libgl-dev libglu1-mesa-dev
  zlib1g-dev libpcre2-dev libjpeg62-turbo-dev libcrypto++-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool poppler-utils unzip
  fonts-dejavu-core fonts-liberation2
  clang libclang-rt-14-dev clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
