#!/usr/bin/env bash
# Installs what is missing, builds the mirror (Release), prepares its data directory and starts it.
#   scripts/run.sh [program] [options...]
# program: mirror_vyn_4_zmq (default), mirror_vyn_2_zmq, mirror_vyn_zmq, mirror_vyn_4,
#          mirror_vyn_2 or mirror_vyn_1. The options are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

program=mirror_vyn_4_zmq
case "${1:-}" in
  mirror_vyn_*) program=$1; shift ;;
esac

bash scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target "$program" mirror_data

# The program reads its pictures and translations relative to its working directory.
cd build/release/data
exec ../"$program" "$@"
