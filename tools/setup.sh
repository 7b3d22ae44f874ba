#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Corvantis need.
# Idempotent: when every package is already installed it only checks and returns.
# Must run as root (or through sudo); reads no standard input.
set -euo pipefail

packages=(
  # build
  g++ cmake make pkg-config
  qt6-base-dev libxcb1-dev libx11-dev libgl-dev
  # bench: real key presses with a known send time (XTEST)
  libxcb-xtest0-dev
  libgtest-dev
  # labels: metric stand-in for the declared sans-serif face
  fonts-liberation2
  # tests: every locale for the clock sweep, a real X server, real input, screenshots
  locales-all xvfb xauth xdotool x11-utils imagemagick
  # tests: a real window manager that reparents and maximizes
  openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

run_as_root=()
if ((EUID != 0)); then
  run_as_root=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q </dev/null
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
