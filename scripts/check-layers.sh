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

# The folder of a path is the longest folder of the table that starts it. One pass of awk over
# every include line of the tree (a shell loop per include costs minutes on a busy machine).
rules=""
for folder in "${!allowed[@]}"; do
  rules+="$folder=${allowed[$folder]};"
done

status=0
git ls-files -co --exclude-standard -- '*.h' '*.cpp' | grep -v '^build' |
  { xargs -d '\n' grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true; } |
  awk -v rules="$rules" '
    BEGIN {
      n = split(rules, entries, ";")
      for (i = 1; i <= n; i++) {
        if (entries[i] == "") continue
        split(entries[i], kv, "=")
        folders[kv[1]] = 1
        permitted[kv[1]] = " " kv[2] " "
      }
    }
    function folder_of(path,   best, f) {
      best = ""
      for (f in folders) {
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      }
      return best
    }
    {
      colon = index($0, ":")
      file = substr($0, 1, colon - 1)
      if (!match(substr($0, colon + 1), /"[^"]*"/)) next
      included = substr($0, colon + 1 + RSTART, RLENGTH - 2)
      from = folder_of(file)
      if (from == "") next
      to = folder_of(included)
      # Generated headers and headers outside the layered folders are not checked.
      if (to == "" || to == from) next
      if (index(permitted[from], " " to " ") == 0) {
        print file " includes " included " (" from "/ may not include " to "/)"
        status = 1
      }
    }
    END { exit status }' || status=1

if [[ $status == 0 ]]; then
  echo "layers: every include points to the same folder or a lower one"
fi
exit $status
