#!/usr/bin/env bash
# wine-sandbox.sh PREFIX: cuts a fresh Wine prefix's user folders (Desktop,
# Documents, ...) loose from the host's home folder, which Wine links them to.
# Through those links a scan would see the host's home, the Wine prefixes kept
# there included, as one user's desktop and documents.
set -eu
for link in "$1"/drive_c/users/*/*; do
  [ -L "$link" ] || continue
  rm -f "$link"
  mkdir -p "$link"
done
