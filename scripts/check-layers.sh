#!/usr/bin/env bash
# Checks that no folder includes a header of a folder above it: each folder may include only the
# folders named for it below (and itself). Prints every offending include and exits 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it may include besides itself, lowest layers first.
declare -A allowed=(
  [gfx]=""
  [platform/bt]=""
  [host]="gfx"
  [ecpp]="host gfx"
  [i18n]="gfx"
  [protocol]="gfx"
  [link]="protocol host platform/bt gfx"
  [link/bluetooth]="link protocol host platform/bt gfx"
  [link/relay]="link protocol host gfx"
  [model]="link protocol i18n ecpp host gfx"
  [widgets]="model link protocol i18n ecpp host gfx"
  [screens]="widgets model link protocol i18n ecpp host gfx"
  [app]="screens widgets model link protocol i18n ecpp host platform/bt gfx"
)

# The folder a path belongs to: the longest folder of the table that starts it.
folder_of() {
  local path=$1 best=""
  for folder in "${!allowed[@]}"; do
    if [[ $path == "$folder"/* && ${#folder} -gt ${#best} ]]; then
      best=$folder
    fi
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  from=$(folder_of "$file")
  [[ -z $from ]] && continue
  while IFS= read -r included; do
    to=$(folder_of "$included")
    # Generated headers and headers outside the layered folders are not checked.
    [[ -z $to || $to == "$from" ]] && continue
    ok=0
    for permitted in ${allowed[$from]}; do
      [[ $to == "$permitted" ]] && ok=1
    done
    if [[ $ok == 0 ]]; then
      echo "$file includes $included ($from/ may not include $to/)"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build')

if [[ $status == 0 ]]; then
  echo "layers: every include points to the same folder or a lower one"
fi
exit $status
