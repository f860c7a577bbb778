#!/usr/bin/env bash
# scripts/install-deps.sh while another package manager holds the lock: it waits and says so, goes
# on once the lock is free, gives up with a clear line when the wait runs out, and does not wait on
# any other failure. apt-get, dpkg-query and sudo are stand-ins on PATH; nothing is installed.
#   install_deps_lock_test.sh PATH/TO/install-deps.sh
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# Every package counts as missing.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# Fails as apt-get does while the lock is held, for the first $LOCKED_CALLS calls (all of them
# when it is "always"), then succeeds, or fails as $OTHER_FAILURE says. Logs each call's verb.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
calls=$(($(cat "$STUB_DIR/calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$STUB_DIR/calls"
verb=""
for a in "$@"; do case $a in update|install) verb=$a ;; esac; done
echo "$verb" >>"$STUB_DIR/verbs"
if [ -n "${OTHER_FAILURE:-}" ]; then
  echo "E: $OTHER_FAILURE" >&2
  exit 100
fi
if [ "$LOCKED_CALLS" = always ] || [ "$calls" -le "$LOCKED_CALLS" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
exit 0
STUB
chmod +x "$work/bin/"*

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the script with the stand-ins; sets status, out, err, took (seconds), verbs.
run() {
  rm -f "$work/calls" "$work/verbs"
  local started=$SECONDS
  status=0
  env PATH="$work/bin:$PATH" STUB_DIR="$work" "$@" bash "$script" >"$work/out" 2>"$work/err" || status=$?
  took=$((SECONDS - started))
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  verbs=$(cat "$work/verbs" 2>/dev/null | tr "\n" " ")
}

# The lock is held for the first two calls: the update waits, then both steps run.
run LOCKED_CALLS=2 MIRROR_APT_LOCK_WAIT=60
[ "$status" -eq 0 ] || fail "lock freed: status $status; $err"
[ "$verbs" = "update update update install " ] || fail "lock freed: apt-get calls '$verbs'"
[ "$(grep -c 'waiting up to 60 s' <<<"$out")" -eq 1 ] || fail "lock freed: the wait is not told once: $out"

# The lock is never freed: a clear line, and no longer than the wait allows.
run LOCKED_CALLS=always MIRROR_APT_LOCK_WAIT=2
[ "$status" -eq 1 ] || fail "lock held: status $status"
grep -q 'still busy after 2 s (Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get))' <<<"$err" ||
  fail "lock held: no clear line: $err"
# Well short of the default wait of several minutes, even on a slow machine.
[ "$took" -le 30 ] || fail "lock held: took $took s"
[[ $verbs != *install* ]] || fail "lock held: installed after the update failed"

# Any other failure ends the script at once with apt-get's status.
run LOCKED_CALLS=0 OTHER_FAILURE="Unable to locate package bootstrap-icons" MIRROR_APT_LOCK_WAIT=60
[ "$status" -eq 100 ] || fail "other failure: status $status"
[ "$verbs" = "update " ] || fail "other failure: apt-get calls '$verbs'"
[[ $out != *waiting* ]] || fail "other failure: waited: $out"

# A wait that is not a number is refused before apt-get runs.
run LOCKED_CALLS=0 MIRROR_APT_LOCK_WAIT=soon
[ "$status" -eq 2 ] && [ -z "$verbs" ] || fail "bad wait: status $status, calls '$verbs'"

[ "$failures" -eq 0 ] && echo "install-deps.sh: all cases passed"
exit "$failures"
