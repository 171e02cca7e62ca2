#!/usr/bin/env bash
# Installs what is missing, builds, then starts Velmora on a fresh copy of the demo home.
# Without a display it says so and analyses the demo letters on the command line instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"

home="$(mktemp -d "${TMPDIR:-/tmp}/velmora-demo.XXXXXX")"
cp -r "$root/resources/demo/." "$home/"
mkdir -p "$home/hprim"
# The working folder of the demo is its own "courrier" folder. No window is placed here: as at
# a first start, the main window takes the left half of the screen and the PDF window the right.
user="${USER:-${USERNAME:-${LOGNAME:-$(id -un)}}}"
printf '%s\r\n' \
  '[FICHIERS]' \
  "CHEMIN_RTF=$home/courrier/" \
  "CHEMIN_HPRIM=$home/hprim/" \
  > "$home/velmora@$user.INI"
echo "velmora: dossier de démonstration $home"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "velmora: pas d'affichage graphique ; analyse des lettres de démonstration :"
  exec "$build/src/velmora" analyse --home "$home" "$home"/courrier/*.rtf
fi
exec "$build/src/velmora" --home "$home" "$@"
