#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: apt runs only when something is missing, so it is cheap to call before every build.
set -euo pipefail
PKGS=(
  cmake ninja-build g++ pkgconf make
  qt6-base-dev                 # Core/Gui/Widgets/PrintSupport/Test, moc, xcb and offscreen platforms
  libgtest-dev libgmock-dev libbenchmark-dev
  libpcre2-dev libpugixml-dev libicu-dev libboost-context-dev
  xvfb xauth xdotool x11-utils openbox fonts-dejavu-core fonts-ipafont-gothic poppler-utils
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if ((${#missing[@]} == 0)); then exit 0; fi
echo "setup: installing ${missing[*]}"
SUDO=
if ((EUID != 0)); then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
