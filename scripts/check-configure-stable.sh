#!/usr/bin/env bash
# Configures a build tree again with the same options and fails when any build command changed:
# a configure that writes other commands the second time has the next build compile and link
# again what was already built. A tree not configured yet is configured twice, the first time
# fresh, which is where such a change comes from (a lookup whose cached result reads otherwise).
#   scripts/check-configure-stable.sh BUILD_DIR [cmake options...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure() {
  if ! cmake -S "$source_dir" -B "$build_dir" -G Ninja "$@" >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    exit 1
  fi
}

if [ ! -e "$build_dir/CMakeCache.txt" ]; then
  configure "$@"
fi
ninja -C "$build_dir" -t commands >"$work/before"
configure "$@"
ninja -C "$build_dir" -t commands >"$work/after"

total=$(wc -l <"$work/after")
if ! cmp -s "$work/before" "$work/after"; then
  changed=$(diff "$work/before" "$work/after" | grep -c '^>' || true)
  echo "check-configure-stable: configuring $build_dir again changed $changed of $total build commands; the first changed, before and after:" >&2
  diff "$work/before" "$work/after" | grep -m1 '^<' >&2 || true
  diff "$work/before" "$work/after" | grep -m1 '^>' >&2 || true
  exit 1
fi
echo "check-configure-stable: configuring $build_dir again left its $total build commands as they were"
