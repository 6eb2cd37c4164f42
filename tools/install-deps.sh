#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing;
# with "window-bench", also what the benchmark in a real window needs.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfontconfig1-dev
  libfribidi-dev libicu-dev
  libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev fonts-noto-core fonts-noto-cjk
)
# A virtual X display and Mesa's software OpenGL, for bench/real_window.py.
[ "${1:-}" = window-bench ] && packages+=(xvfb xauth libgl1-mesa-dri python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
