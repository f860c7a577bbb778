#!/usr/bin/env bash
# Every screen without a device: installs and builds what is missing, starts the device
# simulator and the mirror on a private X server, has the simulated device show each screen
# code in turn (with the records of tests/e2e/screens.devsim, each section of a code: its own
# and its variants) and writes one PNG per screen the program builds, and an index.html contact
# sheet, into build/gallery/<program>/.
#   scripts/gallery.sh [program] [--codes C1,C2/VARIANT,...]
# program: mirror_vyn_4_zmq (default), mirror_vyn_2_zmq, mirror_vyn_zmq, or a Bluetooth program
# (mirror_vyn_4, mirror_vyn_2, mirror_vyn_1), whose screens are shown through the relay program
# of the same channel count: the screens do not depend on the transport. The relay program runs
# as its gallery build, which also shows the screens the device's codes never bring up (the
# service screen for code 2, the battery, device-information, still-locked and wrong-firmware
# notices for their own codes 1, 9, 74 and 75). C/VARIANT shows only that section of code C
# ("C/" its own section).
set -euo pipefail
cd "$(dirname "$0")/.."

program=mirror_vyn_4_zmq
case "${1:-}" in
  mirror_vyn_*) program=$1; shift ;;
  -*|"") ;;
  *) echo "gallery: unknown program '$1'" >&2; exit 2 ;;
esac
case "$program" in
  mirror_vyn_4_zmq|mirror_vyn_4) relay=mirror_vyn_4_zmq ;;
  mirror_vyn_2_zmq|mirror_vyn_2) relay=mirror_vyn_2_zmq ;;
  mirror_vyn_zmq|mirror_vyn_1) relay=mirror_vyn_zmq ;;
  *) echo "gallery: unknown program '$program'" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRROR_BUILD_TESTS=ON -DMIRROR_BUILD_E2E=ON
cmake --build build/release --target "${relay}_gallery" mirror_gallery

exec build/release/mirror_gallery --program "${relay}_gallery" --out "build/gallery/$program" "$@"
