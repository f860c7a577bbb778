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
# apt-get's messages are read below, so they must come in English whatever the user's language
# (LC_ALL=C; LANGUAGE would override the language of the messages in any other locale), and
# without questions. sudo starts the command with an environment of its own, so these are set by
# env after sudo, where apt-get gets them as root or not.
apt_cmd=(env -u LANGUAGE LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get)
if [ "$(id -u)" -ne 0 ]; then
  apt_cmd=(sudo "${apt_cmd[@]}")
fi

# A freshly booted machine often runs its automatic updates just then, and apt-get refuses at once
# while another package manager holds its lock. Wait for it instead, a few minutes at most
# (MIRROR_APT_LOCK_WAIT seconds), trying again every second.
lock_wait=${MIRROR_APT_LOCK_WAIT:-300}
if ! [[ $lock_wait =~ ^[0-9]+$ ]]; then
  echo "install-deps: MIRROR_APT_LOCK_WAIT must be a number of seconds, not '$lock_wait'" >&2
  exit 2
fi
# Decimal even with leading zeros ("09"), which the shell's arithmetic would read as octal.
lock_wait=$((10#$lock_wait))
lock_deadline=$((SECONDS + lock_wait))
lock_told=""
lock_lines='Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock'
apt_log=$(mktemp)
trap 'rm -f "$apt_log"' EXIT

# Runs apt-get with the arguments given; while it fails only for want of the lock, runs it again.
# apt-get's lines about the lock are shown once, with the first refusal: once the wait is told,
# every further try would only repeat them.
apt_get() {
  local status holder
  while true; do
    status=0
    if [ -z "$lock_told" ]; then
      "${apt_cmd[@]}" "$@" 2>&1 | tee "$apt_log" || status=$?
    else
      "${apt_cmd[@]}" "$@" 2>&1 | tee "$apt_log" | { grep --line-buffered -v -E "$lock_lines" || true; } || status=$?
    fi
    if [ "$status" -eq 0 ]; then
      return 0
    fi
    holder=$(grep -m1 -E "$lock_lines" "$apt_log" || true)
    if [ -z "$holder" ]; then
      return "$status"
    fi
    if [ "$SECONDS" -ge "$lock_deadline" ]; then
      echo "install-deps: the package manager was still busy after ${lock_wait} s (${holder#E: }); run this again when it has finished" >&2
      exit 1
    fi
    if [ -z "$lock_told" ]; then
      lock_told=yes
      echo "install-deps: another package manager is at work; waiting up to ${lock_wait} s for it to finish"
    fi
    sleep 1
  done
}

apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
