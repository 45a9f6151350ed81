#!/usr/bin/env bash
# demo-prefix.sh PREFIX PAYLOAD ARCH: makes the demo Wine prefix that run.sh
# shows, once: a fresh prefix with the end-to-end tests' real NSIS and MSI
# programs installed into it silently. A stamp file written last marks it
# complete; a prefix without it (a build that broke off) or made from other
# installers is made again. PAYLOAD is the programs' executable, ARCH the
# Windows architecture this machine runs (scripts/wine-arch.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$1
payload=$2
arch=$3
export SWEEPNOVA_WINE_ARCH=$arch
# The installers' shortcuts stay inside the prefix, off the host's menus and desktop.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winemenubuilder.exe=d"
. "$root/scripts/wine-env.sh"
stamp=$WINEPREFIX/.sweepnova-demo-complete
# What the prefix is made from: a change to any of it makes the prefix again.
made_from=$(cat "$root/scripts/demo-prefix.sh" "$root/scripts/wine-sandbox.sh" "$root/tests/e2e/build-installers.sh" \
  "$root/tests/e2e/installers/"* "$root/tests/e2e/payload/"* | sha256sum | cut -c1-16)-$arch
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$made_from" ]; then exit 0; fi

echo "demo prefix: making $WINEPREFIX"
if [ -d "$WINEPREFIX" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
"$SWEEPNOVA_WINE" wineboot -i >/dev/null 2>&1
# A scan of drive roots must not walk the whole Linux file system.
rm -f "$WINEPREFIX/dosdevices/z:"
bash "$root/scripts/wine-sandbox.sh" "$WINEPREFIX"
# Windows maps ".exe" to its program class; a fresh prefix does not, and the
# shell then gives every program a blank document icon.
"$SWEEPNOVA_WINE" reg add 'HKCR\.exe' /ve /d exefile /f >/dev/null
# Wine has no fonts for the scripts of some translations, and links none behind
# its dialog fonts: Debian's Noto fonts (scripts/setup.sh --demo) go into the
# prefix's font folder and behind the fonts the window falls back to. Wine
# draws a missing face with the first font linked behind it, so the first is
# the one with Latin Extended, Greek and Cyrillic; the rest fill in the
# other scripts (and the language list, which names every language in its own).
links=""
for font in /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf:"Noto Sans" \
            /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:"Noto Sans CJK JP" \
            /usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf:"Noto Sans Thai" \
            /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf:"Noto Sans Devanagari"; do
  file=${font%%:*}
  [ -f "$file" ] || { echo "demo prefix: $file is missing (scripts/setup.sh --demo installs it)"; continue; }
  ln -sf "$file" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$file")"
  links="$links${links:+\0}$(basename "$file"),${font#*:}"
done
if [ -n "$links" ]; then
  for face in Tahoma "Segoe UI" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
    "$SWEEPNOVA_WINE" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
      /v "$face" /t REG_MULTI_SZ /d "$links" /f >/dev/null
  done
fi
cd "$WINEPREFIX/drive_c"  # Wine starts in a folder it can see
bash "$root/tests/e2e/build-installers.sh" "$payload" "$arch"
# Each installer ends with its own exit code: one that fails stops the making.
for installer in "$WINEPREFIX/drive_c/SweepnovaInstallers/"e2e_app_*.exe; do
  "$SWEEPNOVA_WINE" "C:\\SweepnovaInstallers\\$(basename "$installer")" /S
done
"$SWEEPNOVA_WINE" msiexec /i 'C:\SweepnovaInstallers\e2e_msi.msi' /qn
wineserver -w
echo "$made_from" > "$stamp"
echo "demo prefix: ready"
