#!/usr/bin/env bash
# Installs what is missing, builds and starts GESTION ORBILAN on ./data.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/default/orbilan ]; then
  mkdir -p data
  cd data
  exec ../build/default/orbilan
else
  echo "L'application elle-même n'est pas encore construite : seule la couche des tables l'est (voir README.md)." >&2
fi
