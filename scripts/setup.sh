#!/usr/bin/env bash
# Installs, only where missing, every Debian package the build and the tests need.
# The CJK fonts are among them: the window's tests measure the Chinese, Japanese
# and Korean captions in the tall faces users of the demo see. With --demo also
# the fonts that the demo prefix of scripts/run.sh links in, so that every
# translation reads (Latin Extended, Greek, Thai, Hindi).
# Safe to run again: it does nothing when all is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache python3 xz-utils
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine32 wine64 xvfb xauth x11-apps imagemagick librsvg2-bin fonts-dejavu-core fonts-noto-cjk
  nsis msitools wixl
)
if [ "${1:-}" = --demo ]; then packages+=(fonts-noto-core); fi

need_i386=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_i386=1
fi

missing=()
for p in "${packages[@]}"; do
  if [ "$p" = wine32 ]; then q="wine32:i386"; else q="$p"; fi
  if ! dpkg-query -W -f='${Status}' "$q" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$q")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ $need_i386 = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

# Debian keeps wine64 and wineserver in /usr/lib/wine; the harness wants them on PATH.
for tool in wine64 wineserver wineboot; do
  if ! command -v "$tool" >/dev/null 2>&1 && [ -x "/usr/lib/wine/$tool" ]; then
    ln -sf "/usr/lib/wine/$tool" "/usr/local/bin/$tool"
  fi
done
echo "setup: all build and test packages present"
