#!/usr/bin/env bash
# scripts/install-deps.sh while another package manager holds the lock: it waits and says so, goes
# on once the lock is free, gives up with a clear line when the wait runs out, and does not wait on
# any other failure; in any language of the user's, as root and through sudo. apt-get, dpkg-query,
# id and sudo are stand-ins on PATH; nothing is installed.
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
# The user is $STUB_UID: 0 runs apt-get directly, any other through sudo.
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo "$STUB_UID"
STUB
# sudo starts the command with a fresh environment; which variables a machine's sudoers lets
# through varies, so none of the script's own reach the command, only the stand-ins' settings.
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
echo sudo >>"$STUB_DIR/sudo"
exec /usr/bin/env -i PATH="$PATH" STUB_DIR="$STUB_DIR" LOCKED_CALLS="$LOCKED_CALLS" \
  OTHER_FAILURE="${OTHER_FAILURE:-}" "$@"
STUB
# Fails as apt-get does while the lock is held, for the first $LOCKED_CALLS calls (all of them
# when it is "always"), then succeeds with a line of its own, or fails as $OTHER_FAILURE says. Speaks German unless
# LC_ALL=C reaches it, as apt-get does for a German user. Logs each call's verb and whether it
# may ask questions, and when it was first called.
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ -e "$STUB_DIR/first_call" ] || date +%s >"$STUB_DIR/first_call"
calls=$(($(cat "$STUB_DIR/calls" 2>/dev/null || echo 0) + 1))
echo "$calls" >"$STUB_DIR/calls"
verb=""
for a in "$@"; do case $a in update|install) verb=$a ;; esac; done
echo "$verb" >>"$STUB_DIR/verbs"
echo "${DEBIAN_FRONTEND:-}" >>"$STUB_DIR/frontends"
if [ -n "${OTHER_FAILURE:-}" ]; then
  echo "E: $OTHER_FAILURE" >&2
  exit 100
fi
if [ "$LOCKED_CALLS" = always ] || [ "$calls" -le "$LOCKED_CALLS" ]; then
  if [ "${LC_ALL:-}" = C ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  else
    echo "E: Sperre /var/lib/dpkg/lock-frontend konnte nicht erlangt werden. Sie wird von Prozess 4242 (apt-get) gehalten." >&2
    echo "E: Sperre für dpkg-Oberfläche (/var/lib/dpkg/lock-frontend) konnte nicht erlangt werden. Wird sie von einem anderen Prozess verwendet?" >&2
  fi
  exit 100
fi
echo "Done: $verb"
STUB
chmod +x "$work/bin/"*

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Starts the script with the stand-ins, as a user (through sudo) unless STUB_UID=0 is given, in
# the background with a folder of its own: the cases run side by side, so the whole test takes
# about as long as its longest wait.
start() {
  local name=$1
  shift
  mkdir "$work/$name"
  (
    started=$SECONDS
    status=0
    env PATH="$work/bin:$PATH" STUB_DIR="$work/$name" STUB_UID=1000 "$@" bash "$script" \
      >"$work/$name/out" 2>"$work/$name/err" || status=$?
    echo "$status $((SECONDS - started)) $(date +%s)" >"$work/$name/result"
  ) &
}

# A finished case: sets status, took (seconds), waited (seconds from apt-get's first call to the
# end), out, err, verbs (apt-get's calls), frontends (the DEBIAN_FRONTEND of each call), sudo (how
# often it ran).
result() {
  local dir=$work/$1 ended
  read -r status took ended <"$dir/result"
  waited=$((ended - $(cat "$dir/first_call" 2>/dev/null || echo "$ended")))
  out=$(cat "$dir/out")
  err=$(cat "$dir/err")
  verbs=$(cat "$dir/verbs" 2>/dev/null | tr "\n" " ")
  frontends=$(sort -u "$dir/frontends" 2>/dev/null | tr "\n" " ")
  sudo=0
  [ ! -e "$dir/sudo" ] || sudo=$(wc -l <"$dir/sudo")
}

# Checks what every case that reaches apt-get shares: it runs without questions, and through sudo
# exactly when the user is not root.
check_calls() {
  local name=$1 want_sudo=$2
  [ "$frontends" = "noninteractive " ] || fail "$name: DEBIAN_FRONTEND at apt-get '$frontends'"
  if [ "$want_sudo" = yes ]; then
    [ "$sudo" -eq "$(wc -w <<<"$verbs")" ] || fail "$name: $sudo of the calls '$verbs' through sudo"
  else
    [ "$sudo" -eq 0 ] || fail "$name: sudo ran as root"
  fi
}

lock_held_line='still busy after %s s (Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get))'

# The lock is held for the first two calls: the update waits, then both steps run.
start freed LOCKED_CALLS=2 MIRROR_APT_LOCK_WAIT=60
# The same for a German user, as root and through sudo.
start german_root STUB_UID=0 LOCKED_CALLS=2 MIRROR_APT_LOCK_WAIT=60 LANGUAGE=de LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
start german_user LOCKED_CALLS=2 MIRROR_APT_LOCK_WAIT=60 LANGUAGE=de LANG=de_DE.UTF-8 LC_MESSAGES=de_DE.UTF-8
# The lock is never freed: a clear line, and no longer than the wait allows.
start held LOCKED_CALLS=always MIRROR_APT_LOCK_WAIT=2
# Waits written with leading zeros are decimal.
start wait09 LOCKED_CALLS=1 MIRROR_APT_LOCK_WAIT=09
start wait010 LOCKED_CALLS=always MIRROR_APT_LOCK_WAIT=010
# Any other failure ends the script at once with apt-get's status.
start other LOCKED_CALLS=0 OTHER_FAILURE="Unable to locate package bootstrap-icons" MIRROR_APT_LOCK_WAIT=60
# A wait that is not a number is refused before apt-get runs.
start bad_wait LOCKED_CALLS=0 MIRROR_APT_LOCK_WAIT=soon
wait

for name in freed german_root german_user; do
  result "$name"
  [ "$status" -eq 0 ] || fail "$name: status $status; $err"
  [ "$verbs" = "update update update install " ] || fail "$name: apt-get calls '$verbs'"
  [ "$(grep -c 'waiting up to 60 s' <<<"$out")" -eq 1 ] || fail "$name: the wait is not told once: $out"
  # Three tries, and the refusal is shown once.
  [ "$(grep -c '^E: Could not get lock' <<<"$out")" -eq 1 ] || fail "$name: the lock's lines are not shown once: $out"
  [ "$(grep -c '^Done: ' <<<"$out")" -eq 2 ] || fail "$name: apt-get's lines of the tries that worked are not shown: $out"
  check_calls "$name" "$([ "$name" = german_root ] && echo no || echo yes)"
done

result held
[ "$status" -eq 1 ] || fail "lock held: status $status"
# shellcheck disable=SC2059
grep -qF "$(printf "$lock_held_line" 2)" <<<"$err" || fail "lock held: no clear line: $err"
# Well short of the default wait of several minutes, even on a slow machine.
[ "$waited" -le 30 ] || fail "lock held: waited $waited s"
[[ $verbs != *install* ]] || fail "lock held: installed after the update failed"
check_calls held yes

result wait09
[ "$status" -eq 0 ] || fail "wait 09: status $status; $err"
[ "$(grep -c 'waiting up to 9 s' <<<"$out")" -eq 1 ] || fail "wait 09: the wait is not told as 9 s: $out"

result wait010
[ "$status" -eq 1 ] || fail "wait 010: status $status; $err"
# shellcheck disable=SC2059
grep -qF "$(printf "$lock_held_line" 10)" <<<"$err" || fail "wait 010: no clear line of 10 s: $err"
[ "$took" -ge 10 ] || fail "wait 010: gave up after $took s"
# Several tries; apt-get's two lines about the lock are shown with the first only.
[ "$(wc -w <<<"$verbs")" -ge 2 ] || fail "wait 010: only the calls '$verbs'"
[ "$(grep -c '^E: ' <<<"$out")" -eq 2 ] || fail "wait 010: the lock's lines are not shown once: $out"

result other
[ "$status" -eq 100 ] || fail "other failure: status $status"
[ "$verbs" = "update " ] || fail "other failure: apt-get calls '$verbs'"
[[ $out != *waiting* ]] || fail "other failure: waited: $out"
grep -q '^E: Unable to locate package bootstrap-icons' <<<"$out" || fail "other failure: apt-get's line not shown: $out"

result bad_wait
[ "$status" -eq 2 ] && [ -z "$verbs" ] || fail "bad wait: status $status, calls '$verbs'"

[ "$failures" -eq 0 ] && echo "install-deps.sh: all cases passed"
exit "$failures"
