#!/usr/bin/env bash
# Installs what is missing, builds everything and the contact sheets, runs every test (unit and
# end-to-end), then runs the unit tests and a long soak of the relay program again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
# The contact sheets are not part of "all"; drawing them once keeps their target working.
cmake --build build/release -j "$jobs" --target mirror_contact_sheet
ctest --test-dir build/release --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRROR_SANITIZE=ON \
  -DMIRROR_BUILD_E2E=ON -DMIRROR_BUILD_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -L unit --output-on-failure -j "$jobs"
# The relay program built with the sanitizers through four minutes of another random mix of
# records, corruption and drops. A small quarantine keeps freed memory from counting as growth.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=8 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 MIRROR_SOAK_SECONDS=240 MIRROR_SOAK_SEED=36 \
  build/sanitize/tests/e2e/test_e2e --gtest_filter='Soak.*'
