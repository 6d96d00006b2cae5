#!/usr/bin/env bash
# Installs what is missing, builds and starts GESTION ORBILAN on ./data.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ ! -f data/usr.dbf ]; then
  echo "Premier démarrage : création du dossier de données ./data et du compte administrateur."
  build/default/tools/newdata data
fi
if [ -x build/default/orbilan ]; then
  cd data
  exec ../build/default/orbilan
else
  echo "Le dossier de données est prêt ; les fenêtres de l'application ne sont pas encore construites (voir README.md)." >&2
fi
