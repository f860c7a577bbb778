#!/usr/bin/env bash
# Installs what is missing, builds everything and the contact sheets, runs every test (unit and
# end-to-end), then runs the unit tests and a long soak of the relay program again under
# AddressSanitizer and UndefinedBehaviorSanitizer. At the end, also when a phase fails, prints
# how long each phase took: wall-clock seconds and the processor seconds of what it ran.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)

phases=()
current=""
started_at=0
started_ticks=(0 0)
ticks_per_second=$(getconf CLK_TCK)

# The user and system processor ticks of this script's finished children (the phases' commands
# and everything they ran and waited for).
children_ticks() {
  local stat
  read -r stat </proc/$$/stat
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo "${14} ${15}"
}

now() {
  date +%s.%N
}

begin_phase() {
  current=$1
  started_at=$(now)
  read -r -a started_ticks < <(children_ticks)
}

# Adds the running phase to the table with its outcome.
end_phase() {
  local outcome=$1 ended_at ticks
  ended_at=$(now)
  read -r -a ticks < <(children_ticks)
  phases+=("$(awk -v name="$current" -v outcome="$outcome" -v from="$started_at" -v to="$ended_at" \
    -v user=$((ticks[0] - started_ticks[0])) -v sys=$((ticks[1] - started_ticks[1])) -v hz="$ticks_per_second" \
    'BEGIN { printf "%-18s %8.1f %8.1f %8.1f %8.1f  %s", name, to - from, user / hz, sys / hz, (user + sys) / hz, outcome }')")
  current=""
}

# Runs one phase: its name, then the command.
phase() {
  local name=$1 status=0
  shift
  begin_phase "$name"
  "$@" || status=$?
  if [[ $status -ne 0 ]]; then
    end_phase "failed ($status)"
    exit "$status"
  fi
  end_phase ok
}

print_phases() {
  [[ -n $current ]] && end_phase "stopped"
  echo
  echo "Phase times in seconds (wall clock; processor time of what the phase ran: user, system, both):"
  printf '%-18s %8s %8s %8s %8s  %s\n' phase wall user system cpu outcome
  local line
  for line in "${phases[@]}"; do
    echo "$line"
  done
  printf '%s\n' "${phases[@]}" | awk '{ w += $2; u += $3; s += $4; c += $5 }
    END { printf "%-18s %8.1f %8.1f %8.1f %8.1f\n", "total", w, u, s, c }'
}
soak_pid=""
on_exit() {
  # A phase that failed while the soak runs in the background ends the soak too.
  [[ -n $soak_pid ]] && kill "$soak_pid" 2>/dev/null
  print_phases
}
trap on_exit EXIT

phase install_deps bash scripts/install-deps.sh

release=(-DCMAKE_BUILD_TYPE=Release)
phase configure_release cmake -S . -B build/release -G Ninja "${release[@]}"
# Configuring again must leave every build command as it was, or each later scripts/run.sh
# compiles and links again what is built. CI starts from a clean clone, so the configure above is
# the tree's first, the one that differs from later ones when a lookup's cached result reads
# otherwise: checking it costs one more configure, a few seconds, before the long build.
phase configure_again bash scripts/check-configure-stable.sh build/release "${release[@]}"
phase build_release cmake --build build/release -j "$jobs"
# The contact sheets are not part of "all"; drawing them once keeps their target working.
phase contact_sheet cmake --build build/release -j "$jobs" --target mirror_contact_sheet
phase test_release ctest --test-dir build/release --output-on-failure -j "$jobs"

# The sanitizer build makes only what it runs: the unit tests and the soak. Its reports need
# no more debug information than the line tables (-g1), which keeps compiling and linking short.
phase configure_san cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRROR_SANITIZE=ON \
  -DMIRROR_BUILD_E2E=ON -DMIRROR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
phase build_san cmake --build build/sanitize -j "$jobs" --target mirror_unit_tests test_soak
# The relay program built with the sanitizers through four minutes of another random mix of
# records, corruption and drops. A small quarantine keeps freed memory from counting as growth.
# The soak mostly waits for its four minutes, so it runs while the sanitizer unit tests run; its
# output follows theirs.
soak_log=build/sanitize/soak.log
env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=8 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 MIRROR_SOAK_SECONDS=240 MIRROR_SOAK_SEED=36 \
  build/sanitize/tests/e2e/test_soak >"$soak_log" 2>&1 &
soak_pid=$!
phase test_san env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize -L unit --output-on-failure -j "$jobs"
finish_soak() {
  local status=0
  wait "$soak_pid" || status=$?
  soak_pid=""
  cat "$soak_log"
  return "$status"
}
phase soak finish_soak
