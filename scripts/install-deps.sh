#!/usr/bin/env bash
# Installs every Debian package the mirror needs to build, run and test.
# Idempotent: packages already present are not touched, so repeated runs are quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev
  librsvg2-dev libcairo2-dev
  liblz4-dev
  libzmq3-dev cppzmq-dev
  libcxxopts-dev
  libbluetooth-dev
  libfreetype-dev fonts-open-sans fonts-dejavu-core
  bootstrap-icons
  libgtest-dev libgmock-dev xvfb xauth x11-utils x11-apps imagemagick xdotool libx11-dev
  libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
