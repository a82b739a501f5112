#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libpng-dev libx11-dev
  googletest libgtest-dev libgmock-dev
  xvfb xdotool imagemagick x11-utils xfonts-base openbox procps
  debhelper dpkg-dev lintian desktop-file-utils appstream groff-base man-db
)
# Extra packages a target may ask for (fuzzing, sanitizers, fresh-machine check).
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
