#!/usr/bin/env bash
# Installs the Debian packages GESTION ORBILAN builds, runs and tests with.
# Idempotent: installs only what is missing. Uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n
  libsodium-dev libzint-dev libkainjow-mustache-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  python3-dbfread python3-dbf poppler-utils zbar-tools fonts-dejavu-core
  clang-format xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installation des paquets : ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
