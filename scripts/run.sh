#!/usr/bin/env bash
# Installs what is missing, builds the mirror (Release) with its data directory and the device
# simulator, and starts the mirror in its data directory.
#   scripts/run.sh [program] [options...]
# program: one of the six programs (default mirror_vyn_4_zmq), or a test build of a Bluetooth
# program on the loopback kit (mirror_vyn_4_loopback, mirror_vyn_2_loopback,
# mirror_vyn_1_loopback). The options are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

programs=(mirror_vyn_4_zmq mirror_vyn_2_zmq mirror_vyn_zmq mirror_vyn_4 mirror_vyn_2 mirror_vyn_1)
loopback_programs=(mirror_vyn_4_loopback mirror_vyn_2_loopback mirror_vyn_1_loopback)

program=mirror_vyn_4_zmq
case "${1:-}" in
  -*|"") ;;
  *)
    program=$1
    shift
    if [[ " ${programs[*]} ${loopback_programs[*]} " != *" $program "* ]]; then
      echo "run: unknown program '$program'" >&2
      echo "The programs: ${programs[*]}" >&2
      echo "Test builds on the Bluetooth loopback kit: ${loopback_programs[*]}" >&2
      exit 2
    fi
    ;;
esac

bash scripts/install-deps.sh

configure=(-DCMAKE_BUILD_TYPE=Release)
if [[ " ${loopback_programs[*]} " == *" $program "* ]]; then
  configure+=(-DMIRROR_BUILD_TESTS=ON)  # the loopback kit's builds are test builds
fi
cmake -S . -B build/release -G Ninja "${configure[@]}"
# The simulator too: the device the README has the mirror follow.
cmake --build build/release --target "$program" mirror_data devsim

# The program reads its pictures and translations, and writes lastbt.conf, in its working
# directory.
cd build/release/data
exec ../"$program" "$@"
