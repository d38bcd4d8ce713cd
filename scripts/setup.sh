#!/usr/bin/env bash
# Installs whatever this machine lacks to build, run and test Maralume, then
# makes the font files from the pinned npm packages. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-14-dev
  qt6-base-dev qt6-svg-dev qt6-speech-dev qt6-speech-speechd-plugin qt6-declarative-dev
  qt6-image-formats-plugins libgl-dev
  nlohmann-json3-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  woff2 python3-fonttools fonts-noto-color-emoji
  hunspell hunspell-pt-pt hunspell-en-gb
  librsvg2-bin librsvg2-dev imagemagick
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng sox
  xvfb xauth util-linux
  dpkg-dev file lintian desktop-file-utils appstream
  ca-certificates python3 openssl
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_if_needed apt-get update
  sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

bash scripts/fonts.sh
