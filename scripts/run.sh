#!/usr/bin/env bash
# Installs what is missing, builds, then starts Velmora on a fresh copy of the demo home.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"

home="$(mktemp -d "${TMPDIR:-/tmp}/velmora-demo.XXXXXX")"
cp -r "$root/resources/demo/." "$home/"
# The working folder of the demo is its own "courrier" folder.
user="${USER:-${USERNAME:-${LOGNAME:-$(id -un)}}}"
printf '[FICHIERS]\r\nCHEMIN_RTF=%s/courrier/\r\nCHEMIN_HPRIM=%s/hprim/\r\n' "$home" "$home" \
  > "$home/velmora@$user.INI"
mkdir -p "$home/hprim"
echo "velmora: dossier de démonstration $home"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "velmora: pas d'affichage graphique ; état de la configuration chargée :"
fi
exec "$build/src/velmora" --home "$home" "$@"
