#!/usr/bin/env bash
# Installs what is missing, builds the application and starts GESTION ORBILAN on ./data.
set -euo pipefail
cd "$(dirname "$0")"
./install-deps.sh
cmake --preset default >/dev/null
# Only what runs here: the application and the data-folder tool (not the tests or benchmarks).
cmake --build --preset default --target orbilan newdata
if [ ! -f data/usr.dbf ]; then
  echo "Premier démarrage : création du dossier de données ./data et du compte administrateur."
  echo "Choisissez le login de l'administrateur et son mot de passe (6 caractères au moins)."
  build/default/tools/newdata data
fi
cd data
exec ../build/default/orbilan
