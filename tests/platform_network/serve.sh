#!/bin/sh
# The network contract's local web server in the Wine prefix: "start" serves a
# page on a free port of 127.0.0.1 and writes the port where the test reads it
# (C:\SweepnovaNet\port.txt); "stop" ends that server.
set -eu
dir="$WINEPREFIX/drive_c/SweepnovaNet"
case "$1" in
start)
  mkdir -p "$dir/www"
  printf 'Sweepnova contract page [2.2]\n' > "$dir/www/page.txt"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  setsid python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir/www" </dev/null >/dev/null 2>&1 &
  echo $! > "$dir/pid"
  printf '%s' "$port" > "$dir/port.txt"
  for _ in $(seq 100); do
    if python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/page.txt', timeout=1)" 2>/dev/null; then
      exit 0
    fi
    sleep 0.1
  done
  exit 1
  ;;
stop)
  [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
  rm -rf "$dir"
  ;;
esac
