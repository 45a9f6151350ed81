#!/usr/bin/env bash
# wait-until-still.sh MIN MAX: waits on the current X display until the screen
# stops changing (the scan's wait animation has given way to the list), at
# least MIN and at most about MAX seconds. A blinking caret is no change.
set -u
min=$1
max=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deadline=$((SECONDS + max))
sleep "$min"
still=0
while [ "$SECONDS" -lt "$deadline" ]; do
  if import -window root "$work/now.png" 2>/dev/null; then
    if [ -f "$work/before.png" ]; then
      changed=$(compare -metric AE -fuzz 3% "$work/before.png" "$work/now.png" null: 2>&1 || true)
      if [ "${changed%%.*}" -lt 60 ] 2>/dev/null; then still=$((still + 1)); else still=0; fi
      [ "$still" -ge 3 ] && exit 0
    fi
    mv "$work/now.png" "$work/before.png"
  fi
  sleep 1
done
