#!/usr/bin/env bash
# Installs the Debian packages the build and tests need; quick when all are present.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config
          libwxgtk3.2-dev libboost-dev libtinyxml-dev libsqlite3-dev libssl-dev
          libgtest-dev libgmock-dev xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
