#!/usr/bin/env bash
# Installs what is missing, builds, runs every test through CTest, then checks the layout of the
# C++ lines the current change touches (scripts/format.sh --check).
# Exits non-zero when anything fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh"
"$root/scripts/build.sh"
cd "$build"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${VELMORA_JOBS:-2}" || status=$?

# CTest names a skipped test without saying why; GoogleTest wrote the reason after "Skipped".
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  grep -h -A1 ': Skipped$' "$log" | grep -v -e ': Skipped$' -e '^--$' | sort -u | sed 's/^/velmora: ignoré : /' || true
fi

"$root/scripts/format.sh" --check || status=1
exit "$status"
